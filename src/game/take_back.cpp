// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/take_back.h"

#include "records/ply_moves.h"

namespace zelvo {

bool TakeBack::user_to_move_after(int ply) const {
  if (ply == 0) return true;
  return side_to_move_after(ply_move(g_.board.board_history, history_.records(), ply)) == Side::user;
}

int TakeBack::back_target() const {
  const ScrollBar& bar = history_.bar();
  for (int p = bar.value - 1; p >= bar.min; --p)
    if (user_to_move_after(p)) return p;
  return -1;
}

int TakeBack::forward_target() const {
  const ScrollBar& bar = history_.bar();
  for (int p = bar.value + 1; p <= bar.max; ++p)
    if (user_to_move_after(p)) return p;
  // The history may end with the user's own move (a win the computer had
  // nothing to answer in an old file): its last ply is still forward.
  return bar.value < bar.max ? bar.max : -1;
}

}  // namespace zelvo
