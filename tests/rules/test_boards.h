// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers for building positions in the rules tests.

#include <memory>
#include <string_view>

#include "rules/board.h"

namespace zelvo::test {

// The state is big (501 history layers), so each test keeps it on the heap.
inline std::unique_ptr<BoardState> new_game() {
  auto s = std::make_unique<BoardState>();
  s->user_castle = {false, true, true};
  s->comp_castle = {false, true, true};
  init_position(*s);
  init_square_colours(*s);
  return s;
}

// A new game with every piece taken off: frames hold 2, the inside 0.
inline std::unique_ptr<BoardState> empty_game() {
  auto s = new_game();
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) s->main_board(r, c) = piece::empty;
  s->board_history[0] = s->main_board;
  return s;
}

// "e4" -> column 5, row 4.
constexpr int col_of(std::string_view sq) { return sq[0] - 'a' + 1; }
constexpr int row_of(std::string_view sq) { return sq[1] - '0'; }
constexpr int index_of(std::string_view sq) { return square_index(row_of(sq), col_of(sq)); }

inline Code& at(BoardArray& b, std::string_view sq) { return b(row_of(sq), col_of(sq)); }
inline Code at(const BoardArray& b, std::string_view sq) { return b(row_of(sq), col_of(sq)); }

// Plays a move on main_board and records the ply the way play does: the
// counter goes up, lost castling rights are cleared, the inner cells are
// stored as the new layer.
void play_and_record(BoardState& s, std::string_view from, std::string_view to);

}  // namespace zelvo::test
