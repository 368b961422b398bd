// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_boards.h"

#include "rules/legality.h"

namespace zelvo::test {

// The ply is raised before the copy, so layer 0 keeps the starting board and the new board goes
// into the next layer.
void play_and_record(BoardState& s, std::string_view from, std::string_view to) {
  move_piece(s.main_board, col_of(from), row_of(from), col_of(to), row_of(to));
  promote_far_row_pawns(s.main_board);
  ++s.ply;
  update_castle_rights(s);
  copy_board(s.board_history[s.ply], s.main_board);
}

}  // namespace zelvo::test
