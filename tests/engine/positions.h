// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Positions for the engine tests, drawn as eight rows of text.

#include <array>
#include <memory>
#include <string_view>

#include "rules/board.h"

namespace zelvo::test {

// Eight strings, row 8 first, eight characters each: the user's pieces in
// capitals (P N B R Q K), the computer's in small letters, '.' empty.
using Diagram = std::array<std::string_view, 8>;

inline Code code_of(char ch) {
  using namespace piece;
  switch (ch) {
    case 'P': return user_pawn;
    case 'N': return user_knight;
    case 'B': return user_bishop;
    case 'R': return user_rook;
    case 'Q': return user_queen;
    case 'K': return user_king;
    case 'p': return comp_pawn;
    case 'n': return comp_knight;
    case 'b': return comp_bishop;
    case 'r': return comp_rook;
    case 'q': return comp_queen;
    case 'k': return comp_king;
    default: return empty;
  }
}

// A framed board holding the diagram.
inline BoardArray board_of(const Diagram& rows) {
  BoardArray b;
  b.cells.fill(piece::frame);
  for (int i = 0; i < 8; ++i)
    for (int c = 1; c <= 8; ++c) b(8 - i, c) = code_of(rows[i][c - 1]);
  return b;
}

// "e4" -> (row 4, column 5).
inline Code& at(BoardArray& b, std::string_view sq) { return b(sq[1] - '0', sq[0] - 'a' + 1); }
inline Code at(const BoardArray& b, std::string_view sq) { return b(sq[1] - '0', sq[0] - 'a' + 1); }

// A game whose live position is the diagram, reached at ply counter `ply`
// (stored as that layer of the history), with every castling right kept.
// The other layers hold the start position, so no repetition is seen.
inline std::unique_ptr<BoardState> game_at(const Diagram& rows, int ply) {
  auto s = std::make_unique<BoardState>();
  init_position(*s);
  init_square_colours(*s);
  for (int k = 1; k <= ply && k <= max_ply; ++k) s->board_history[k] = s->board_history[0];
  s->main_board = board_of(rows);
  s->board_history[ply] = s->main_board;
  s->ply = static_cast<std::int16_t>(ply);
  s->user_castle = {false, true, true};
  s->comp_castle = {false, true, true};
  return s;
}

inline constexpr Diagram start_diagram = {
    "rnbqkbnr", "pppppppp", "........", "........", "........", "........", "PPPPPPPP", "RNBQKBNR"};

}  // namespace zelvo::test

#include <string>

#include <vector>

#include "engine/computer_turn.h"
#include "engine/search.h"

namespace zelvo::test {

// A computer turn ready to run: the game, the search, and what the turn
// reported and returned.
struct TurnFixture {
  std::unique_ptr<BoardState> s;
  SearchState ss;
  std::vector<TurnProgress> progress;
  TurnResult result;

  TurnFixture(const Diagram& rows, int ply, std::int16_t depth) : s(game_at(rows, ply)) { ss.level = static_cast<Level>(depth); }

  TurnProgressCallback recorder() {
    return [this](const TurnProgress& p) { progress.push_back(p); };
  }
  const TurnResult& run() {
    result = computer_move(*s, ss, recorder());
    return result;
  }
};

inline std::string square_name(int row, int col) {
  return std::string(1, static_cast<char>('a' + col - 1)) + static_cast<char>('0' + row);
}

// The computer's move read from two positions: the last square it left and
// the last it reached, in scan order; "none" when nothing changed.
inline std::string move_between(const BoardArray& before, const BoardArray& after) {
  std::string from, to;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      if (after(r, c) == 0 && before(r, c) > 0) from = square_name(r, c);
      if (after(r, c) > 0 && !(before(r, c) > 0)) to = square_name(r, c);
    }
  if (from.empty() && to.empty()) return "none";
  return from + "-" + to;
}

}  // namespace zelvo::test
