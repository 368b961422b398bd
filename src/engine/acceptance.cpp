// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/acceptance.h"

#include "rules/movegen.h"

namespace zelvo {

namespace {

// Each computer piece of `first` stands on the same cell in `second`; a cell
// that holds no computer piece in `first` is not looked at.
bool placement_kept(const BoardArray& first, const BoardArray& second) {
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      if (first(r, c) > 0 && second(r, c) != first(r, c)) return false;
  return true;
}

}  // namespace

bool repeats_history(const BoardState& s, const BoardArray& board) {
  const int n = s.ply;
  const int a = n + 1;  // the ply the candidate would become
  if (n < 10) return false;
  if (a - 2 > max_ply) return false;  // no such layers to compare with
  const auto& h = s.board_history;
  if (!placement_kept(board, h[a - 4])) return false;
  if (!placement_kept(h[a - 2], h[a - 6])) return false;
  if (!placement_kept(h[a - 4], h[a - 8])) return false;
  return true;
}

bool king_box_test(BoardState& s, BoardArray& board) {
  // 1. The user's king in the live position; the computer's move does not move it.
  locate_kings(s, s.main_board);
  const int R = static_cast<int>(s.kings.user_row);
  const int C = static_cast<int>(s.kings.user_col);

  // 2. Every square a computer piece of the candidate can move to.
  clear_target_mask(s);
  for (int c = 1; c <= 8; ++c)
    for (int r = 1; r <= 8; ++r) gen_comp_targets(s, board, c, r);

  // 3. The eight neighbours; the mask's frame holds 2, so the edge counts as covered.
  constexpr int around[8][2] = {{1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}};
  bool boxed = s.target_mask(R, C) == 0;
  bool adjacent = false;
  for (const auto& d : around) {
    if (!(s.target_mask(R + d[0], C + d[1]) > 0)) boxed = false;
    if (board(R + d[0], C + d[1]) == piece::comp_king) adjacent = true;
  }

  // 4. From here on the king squares describe the candidate.
  locate_kings(s, board);
  return boxed || adjacent;
}

}  // namespace zelvo
