// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The boards rearranged in set-up mode that the user then moved from. The
// history keeps the position after each ply only, so without them the
// user's first move after an edit could not be told from the edit itself;
// kept in memory beside the history, they start a new segment of the move
// list and the PGN with that move. Saved games do not hold them.

#include "records/ply_moves.h"

namespace zelvo {

class SetupSegments {
 public:
  // A new game or a loaded one: no edits.
  void clear() {
    edits_.clear();
    edited_ = false;
  }
  // A piece was moved in set-up mode.
  void board_edited() { edited_ = true; }
  // The board on view was replaced by a ply of the history: edits not yet
  // moved from are gone with it.
  void board_replaced() { edited_ = false; }
  // The user's move from `before` is about to be recorded as ply `ply` + 1:
  // every later ply is written anew, and a rearranged board is kept.
  void user_moves_from(const BoardHistory& history, int ply, const BoardArray& before);

  const SetupEdits& edits() const { return edits_; }

 private:
  SetupEdits edits_;
  bool edited_ = false;
};

}  // namespace zelvo
