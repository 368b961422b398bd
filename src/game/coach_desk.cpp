// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/coach_desk.h"

#include <algorithm>
#include <string>

#include "coach/coach_texts.h"
#include "rules/notation.h"

namespace zelvo {

namespace {

namespace ct = coach::texts;

void say(Announcer& announcer, const std::string& text) { announcer.show_status({text, StatusKind::normal}); }

std::string square_of(int index) { return square_name(index_col(index), index_row(index)); }

// A mate is drawn as ten pawns, so the rest of the graph keeps its scale.
int graph_value(int score) { return std::clamp(score, -1000, 1000); }

}  // namespace

bool CoachDesk::hint_is_current() const {
  return hint_ && hint_ply_ == g_.board.ply && hint_board_ == g_.board.main_board;
}

void CoachDesk::ask_hint() {
  if (!g_.view.board_enabled) return;
  if (computer_has_won(g_.board) || g_.flow.user_won) {
    say(announcer_, std::string(ct::no_move));
    return;
  }
  if (hint_is_current()) {
    if (!hint_->has_move) {
      say(announcer_, std::string(ct::no_move));
      return;
    }
    if (hint_stage_ < 3) {
      ++hint_stage_;
      ++pending_hints_;
    }
    show_hint_stage();
    return;
  }
  // The same position is being searched already: the press waits for it.
  if (hint_job_.busy() && hint_ply_ == g_.board.ply && hint_board_ == g_.board.main_board) {
    hint_wanted_ = true;
    say(announcer_, std::string(ct::thinking));
    return;
  }
  clear_hint();
  hint_board_ = g_.board.main_board;
  hint_ply_ = g_.board.ply;
  hint_wanted_ = true;
  hint_job_.start(g_.board);
  g_.view.coach.hint_running = true;
  say(announcer_, std::string(ct::thinking));
}

void CoachDesk::show_hint_stage() {
  const coach::Hint& h = *hint_;
  CoachView& v = g_.view.coach;
  v.hint_square = h.from_index;
  v.arrow_from = hint_stage_ >= 2 ? h.from_index : -1;
  v.arrow_to = hint_stage_ >= 2 ? h.to_index : -1;
  const std::string piece(ct::your_piece[h.moving_kind]);
  switch (hint_stage_) {
    case 1: say(announcer_, piece + std::string(ct::play_it)); break;
    case 2: say(announcer_, piece + " " + square_of(h.to_index) + std::string(ct::to_square)); break;
    default:
      say(announcer_, std::string(ct::hint_prefix) + h.turkish + ". " + coach::reason_text(h.reason, false));
      break;
  }
}

void CoachDesk::clear_hint() {
  hint_.reset();
  hint_stage_ = 0;
  hint_wanted_ = false;
  CoachView& v = g_.view.coach;
  v.hint_square = v.arrow_from = v.arrow_to = -1;
}

void CoachDesk::start_review() {
  if (!g_.view.board_enabled || review_job_.busy()) return;
  review_job_.start(g_.board.board_history, history_.records(), g_.view.history_bar.max);
  g_.view.coach.review_running = true;
  g_.view.progress.max = 1;
  g_.view.progress.value = 0;
  say(announcer_, std::string(ct::reviewing));
}

void CoachDesk::cancel_review() {
  if (!review_job_.busy()) return;
  review_job_.cancel();
  (void)review_job_.take();
  g_.view.coach.review_running = false;
  g_.view.progress.value = 0;
  say(announcer_, std::string(ct::review_cancelled));
}

bool CoachDesk::tick() {
  bool changed = false;
  if (auto found = hint_job_.take()) {
    g_.view.coach.hint_running = false;
    changed = true;
    if (!found->cancelled && hint_ply_ == g_.board.ply && hint_board_ == g_.board.main_board) {
      hint_ = std::move(*found);
      if (hint_wanted_) {
        hint_wanted_ = false;
        if (!hint_->has_move) {
          say(announcer_, std::string(ct::no_move));
        } else {
          hint_stage_ = 1;
          ++pending_hints_;
          show_hint_stage();
        }
      }
    }
  }
  if (review_job_.busy()) {
    const int total = std::max(review_job_.total(), 1), done = review_job_.done();
    if (g_.view.progress.max != total || g_.view.progress.value != done) {
      g_.view.progress.max = total;
      g_.view.progress.value = done;
      changed = true;
    }
  }
  if (auto review = review_job_.take()) {
    changed = true;
    g_.view.coach.review_running = false;
    g_.view.progress.value = 0;
    for (auto& r : reviewed_) r.reset();
    std::vector<EvalPoint> graph;
    int blunders = 0, mistakes = 0, inaccuracies = 0;
    for (coach::ReviewedMove& r : *review) {
      graph.push_back({r.ply, graph_value(r.score_after)});
      blunders += r.mark == "??";
      mistakes += r.mark == "?";
      inaccuracies += r.mark == "?!";
      reviewed_[static_cast<std::size_t>(r.ply)] = std::move(r);
    }
    g_.view.coach.graph = std::move(graph);
    g_.view.coach.graph_ply = g_.view.history_bar.value;
    if (review->empty()) {
      say(announcer_, std::string(ct::review_nothing));
    } else {
      say(announcer_, std::string(ct::review_done) + std::to_string(blunders) + " " + std::string(ct::blunders) + ", " +
                          std::to_string(mistakes) + " " + std::string(ct::mistakes) + ", " +
                          std::to_string(inaccuracies) + " " + std::string(ct::inaccuracies) + ".");
    }
  }
  return changed;
}

void CoachDesk::user_moved(int ply) {
  if (ply < 1 || ply > max_ply) return;
  hint_job_.cancel();
  g_.view.coach.hint_running = false;
  clear_hint();
  hints_at_[static_cast<std::size_t>(ply)] = pending_hints_;
  pending_hints_ = 0;
  // What came after this ply belonged to the game the move replaced.
  for (int k = ply + 1; k <= max_ply; ++k) hints_at_[static_cast<std::size_t>(k)] = 0;
  for (int k = ply; k <= max_ply; ++k) reviewed_[static_cast<std::size_t>(k)].reset();
  auto& graph = g_.view.coach.graph;
  graph.erase(std::remove_if(graph.begin(), graph.end(), [ply](const EvalPoint& p) { return p.ply >= ply; }),
              graph.end());
  if (review_job_.busy()) {
    review_job_.cancel();
    (void)review_job_.take();
    g_.view.coach.review_running = false;
    g_.view.progress.value = 0;
  }
}

void CoachDesk::ply_shown(int ply) {
  if (hint_job_.busy()) hint_job_.cancel();
  g_.view.coach.hint_running = false;
  clear_hint();
  g_.view.coach.graph_ply = ply;
  show_review_status(ply);
}

void CoachDesk::show_review_status(int ply) {
  if (ply < 1 || ply > max_ply) return;
  const auto& r = reviewed_[static_cast<std::size_t>(ply)];
  if (!r) return;
  if (!r->better_exists) {
    say(announcer_, r->played_turkish + ": " + std::string(ct::good_move));
    return;
  }
  g_.view.coach.arrow_from = r->best_from;
  g_.view.coach.arrow_to = r->best_to;
  say(announcer_, r->played_turkish + r->mark + ". " + std::string(ct::better_was) + r->best_turkish +
                      std::string(ct::better_was_end) + coach::reason_text(r->best_reason, true));
}

void CoachDesk::forget_game() {
  hint_job_.cancel();
  review_job_.cancel();
  (void)review_job_.take();
  clear_hint();
  pending_hints_ = 0;
  hints_at_.fill(0);
  for (auto& r : reviewed_) r.reset();
  g_.view.coach = CoachView{};
}

void CoachDesk::annotate(MoveSheet& sheet) const {
  for (MoveSheetRow& row : sheet.rows) {
    if (row.kind != MoveSheetRow::Kind::moves || row.white_ply < 1 || row.white_ply > max_ply) continue;
    const auto k = static_cast<std::size_t>(row.white_ply);
    if (reviewed_[k] && reviewed_[k]->mark != "-") row.white += reviewed_[k]->mark;
    if (hints_at_[k] > 0) row.white += " (" + std::to_string(hints_at_[k]) + " " + std::string(ct::hints_used_one) + ")";
  }
}

std::map<int, PgnNote> CoachDesk::pgn_notes() const {
  std::map<int, PgnNote> notes;
  for (int k = 1; k <= max_ply; ++k) {
    const auto i = static_cast<std::size_t>(k);
    std::string comment;
    int nag = 0;
    if (hints_at_[i] > 0) comment = std::to_string(hints_at_[i]) + " " + std::string(ct::hints_taken) + ".";
    if (const auto& r = reviewed_[i]; r && r->better_exists) {
      nag = r->mark == "??" ? 4 : r->mark == "?" ? 2 : 6;
      if (!comment.empty()) comment += ' ';
      comment += std::string(ct::better_was) + r->best_english + std::string(ct::better_was_end) +
                 coach::reason_text(r->best_reason, true);
    }
    if (nag != 0 || !comment.empty()) notes[k] = {nag, comment};
  }
  return notes;
}

}  // namespace zelvo
