// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The coach beside the board: "İpucu" and "Oyunu İncele". The searches run
// on threads of their own (coach/coach_jobs.h) and the window polls them
// through Game::coach_tick; the board stays usable, and a move of the user
// stops a hint under way.
//
// A hint is given in three presses on the same position: the piece, then
// its target, then the move in notation with the reason. Hints are counted
// by the user move that followed them; the counts and the review's grades
// live here, for this game only (saved games do not keep them), and show in
// the move list and the PGN export.

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "coach/coach_jobs.h"
#include "game/announcer.h"
#include "game/game_context.h"
#include "game/ply_history.h"
#include "records/move_sheet.h"
#include "records/pgn.h"

namespace zelvo {

class CoachDesk {
 public:
  CoachDesk(GameContext& game, Announcer& announcer, const PlyHistory& history)
      : g_(game), announcer_(announcer), history_(history) {}

  void ask_hint();      // "İpucu", F9
  void start_review();  // "Oyunu İncele"
  void cancel_review();  // "İncelemeyi Durdur"
  // Collects what the searches found; true when the view changed.
  bool tick();

  // The user's move was recorded as ply `ply`.
  void user_moved(int ply);
  // Another ply is on view (a step through the history).
  void ply_shown(int ply);
  // A new or loaded game: nothing of the old one is kept.
  void forget_game();

  // The grades and hint counts in the move list's cells.
  void annotate(MoveSheet& sheet) const;
  // The hint square, the arrows, the graph and the review's progress.
  const CoachView& shown() const { return shown_; }
  const ProgressBar& progress() const { return progress_; }
  std::map<int, PgnNote> pgn_notes() const;

  int hints_before(int ply) const { return hints_at_[static_cast<std::size_t>(ply)]; }

 private:
  bool hint_is_current() const;
  void show_hint_stage();
  void clear_hint();
  void show_review_status(int ply);

  GameContext& g_;
  CoachView shown_{};
  ProgressBar progress_{};
  Announcer& announcer_;
  const PlyHistory& history_;
  coach::HintJob hint_job_;
  coach::ReviewJob review_job_;
  std::optional<coach::Hint> hint_;
  BoardArray hint_board_{};
  int hint_ply_ = -1;
  bool hint_wanted_ = false;  // a press waits for the search
  int hint_stage_ = 0;        // 0 nothing shown, 1 the piece, 2 its target, 3 the move and why
  int pending_hints_ = 0;     // presses that showed something since the user's last move
  std::array<int, max_ply + 1> hints_at_{};
  std::vector<std::optional<coach::ReviewedMove>> reviewed_ =
      std::vector<std::optional<coach::ReviewedMove>>(max_ply + 1);
};

}  // namespace zelvo
