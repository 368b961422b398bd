// SPDX-License-Identifier: GPL-3.0-or-later
// The typed-move reader, in Turkish and in English, and the PGN move reader
// on any text, against the start position or a position given as a FEN on
// the first line: nothing may misbehave, and a move taken names two squares
// of the board that the legality rule takes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "records/fen.h"
#include "records/pgn_reader.h"
#include "records/typed_move.h"
#include "rules/legality.h"
#include "scratch.h"

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto state = std::make_unique<BoardState>();
  static const auto scratch = std::make_unique<BoardState>();
  if (size == 0) return 0;
  const bool free_moves = data[0] & 1;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  BoardState& s = *state;
  init_position(s);
  s.ply = static_cast<std::int16_t>(data[0] >> 1);
  s.user_castle = {false, true, true};
  s.comp_castle = {false, true, true};
  if (const std::size_t line = text.find('\n'); line != std::string_view::npos) {
    std::string error;
    if (const auto pos = read_fen(std::string(text.substr(0, line)), error)) {
      copy_board(s.main_board, pos->board);
      text.remove_prefix(line + 1);
    }
  }
  for (int p = 1; p <= s.ply; ++p) s.board_history[static_cast<std::size_t>(p)] = s.main_board;

  // Every input is read as the Turkish and as the English interface reads it.
  static const Words turkish;
  static const Words english(Language::english, {});
  for (const Words* words : {&turkish, &english}) {
    const TypedMove move = read_typed_move(s, text, free_moves, words->language());
    if (move.result == TypedMove::Result::ok) {
      if (move.from < 0 || move.from > 63 || move.to < 0 || move.to > 63) fuzz::fault();
      if (!free_moves) {
        *scratch = s;
        if (apply_user_move_rule(*scratch, move.from, move.to, false) == MoveVerdict::refused) fuzz::fault();
      }
    } else if (typed_move_refusal(move, text, *words).empty()) {
      fuzz::fault();
    }
  }
  const MovePattern p = read_move_pattern(text);
  if (p.kind != MovePattern::Kind::unreadable && (p.to_col < 0 || p.to_col > 8 || p.to_row < 0 || p.to_row > 8))
    fuzz::fault();
  return 0;
}
