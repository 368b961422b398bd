// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record of every ply (the position in the history, the game phase,
// the thinking time and the castling rights) and the history bar that steps
// through them. Stepping back shows an earlier ply as the live position:
// a move played from there writes the plies after it anew.

#include <optional>
#include <vector>

#include "game/game_clock.h"
#include "game/game_context.h"
#include "game/looks.h"

#include "game/setup_segments.h"
#include "records/ply_record.h"

namespace zelvo {

class PlyHistory {
 public:
  PlyHistory(GameContext& game, Looks& looks, GameClock& clock) : g_(game), looks_(looks), clock_(clock) {}

  // A new game's records: the level's search depth, every record blank but
  // ply 0's castling rights, all castling rights and phase 0 on the board.
  void start_new_game();

  // Records the live position as the next ply. Gives whether the history
  // bar moved to it, which the window must show at once.
  bool record_ply();
  // Shows the ply the bar stands on as the live position, with its record.
  void show_bar_ply();
  // Moves the bar (kept in its range) and shows the ply; false when the
  // bar stood there already.
  bool move_bar(int value);
  void set_bar_max(int max);

  // The live position's ply.
  void set_ply(int ply) { g_.board.ply = static_cast<std::int16_t>(ply); }
  int last_ply() const { return bar_.max; }
  // The history bar: its range is the plies recorded, its value the ply on view.
  const ScrollBar& bar() const { return bar_; }
  // Counts the plies ever recorded, so that a save can tell whether the
  // game has moved on since.
  unsigned plies_recorded() const { return serial_; }

  const PlyRecords& records() const { return records_; }
  // The boards rearranged in set-up mode that moves were played from.
  SetupSegments& segments() { return segments_; }
  const SetupEdits& edits() const { return segments_.edits(); }
  // A loaded game's records, for plies 0..n.
  void install_records(const std::vector<PlyRecord>& records, int n);

 private:
  void write_record();
  void restore_record();

  GameContext& g_;
  Looks& looks_;
  GameClock& clock_;
  PlyRecords records_{};
  SetupSegments segments_;
  ScrollBar bar_{};
  unsigned serial_ = 0;
};

}  // namespace zelvo
