// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A position in the usual text notation of chess programs, for the engine
// the benchmark compares with. The user plays White (negative codes), the
// computer Black.

#include <string>

#include "records/fen.h"
#include "rules/board.h"

namespace zelvo::bench {

// The live position of s with the given side to move. Castling rights are
// written only where king and rook still stand on their squares; the en
// passant square follows a double step of the last ply's pawn.
inline std::string fen(const BoardState& s, bool computer_to_move) {
  const BoardArray& b = s.main_board;
  std::string out = fen_placement(b);
  out += computer_to_move ? " b " : " w ";

  std::string castling;
  if (b(1, 5) == piece::user_king) {
    if (s.user_castle[1] && b(1, 8) == piece::user_rook) castling += 'K';
    if (s.user_castle[2] && b(1, 1) == piece::user_rook) castling += 'Q';
  }
  if (b(8, 5) == piece::comp_king) {
    if (s.comp_castle[1] && b(8, 8) == piece::comp_rook) castling += 'k';
    if (s.comp_castle[2] && b(8, 1) == piece::comp_rook) castling += 'q';
  }
  out += castling.empty() ? "-" : castling;

  std::string passant = "-";
  if (s.ply >= 1) {
    const BoardArray& before = s.board_history[s.ply - 1];
    const Code pawn = computer_to_move ? piece::user_pawn : piece::comp_pawn;
    const int from = computer_to_move ? 2 : 7, to = computer_to_move ? 4 : 5, over = computer_to_move ? 3 : 6;
    for (int c = 1; c <= 8; ++c)
      if (before(from, c) == pawn && b(from, c) == piece::empty && before(to, c) == piece::empty && b(to, c) == pawn)
        passant = std::string(1, static_cast<char>('a' + c - 1)) + static_cast<char>('0' + over);
  }
  out += " " + passant + " 0 " + std::to_string(s.ply / 2 + 1);
  return out;
}

}  // namespace zelvo::bench
