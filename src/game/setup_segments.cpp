// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/setup_segments.h"

#include <algorithm>

namespace zelvo {

void SetupSegments::user_moves_from(const BoardHistory& history, int ply, const BoardArray& before) {
  std::erase_if(edits_, [ply](const SetupEdit& edit) { return edit.ply > ply; });
  // Pieces moved and put back again leave nothing to keep.
  if (edited_ && ply >= 0 && ply < max_ply && !same_inside(before, history[static_cast<std::size_t>(ply)]))
    edits_.push_back({ply + 1, before});
  edited_ = false;
}

}  // namespace zelvo
