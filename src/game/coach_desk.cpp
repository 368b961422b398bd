// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/coach_desk.h"

#include <algorithm>
#include <array>
#include <string>

#include "coach/coach_texts.h"
#include "rules/notation.h"

namespace zelvo {

namespace {

namespace ct = coach::texts;

// A text of the catalogue on the status box.
void say(Announcer& announcer, std::string_view text) {
  announcer.show_status({std::string(text), StatusKind::normal});
}
// A line made of several parts, said again in the new language when it changes.
void say(Announcer& announcer, Announcer::Wording wording) {
  announcer.show_status(StatusKind::normal, std::move(wording));
}

// A move in the notation of the interface's language.
const std::string& in_letters(const Words& words, const std::string& turkish, const std::string& english) {
  // A Turkish interface gets the Turkish notation, any other the English one.
  return words.turkish() ? turkish : english;
}

// A piece's sentence by its kind (1 pawn .. 6 king); none for another.
std::string_view piece_text(const std::string_view (&table)[7], int kind) {
  return kind >= 1 && kind <= 6 ? table[kind] : std::string_view();
}

std::string square_of(int index) { return square_name(index_col(index), index_row(index)); }

// A mate is drawn as ten pawns, so the rest of the graph keeps its scale.
int graph_value(int score) { return std::clamp(score, -1000, 1000); }

}  // namespace

// A hint holds only for the position it was searched on: the same ply and the same main board.
bool CoachDesk::hint_is_current() const {
  return hint_ && hint_ply_ == g_.board.ply && hint_board_ == g_.board.main_board;
}

// Each press on a current hint reveals one more stage, up to 3: the piece, then its target square
// with the arrow, then the whole move and its reason. Every reveal adds to pending_hints_, so a
// hint taken to stage 3 leaves it at 3, and presses past stage 3 repeat it without counting.
void CoachDesk::ask_hint() {
  if (hint_is_current()) {
    if (!hint_->has_move) {
      say(announcer_, ct::no_move);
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
    say(announcer_, ct::thinking);
    return;
  }
  // A different position: the old hint goes and a new search starts, and hint_wanted_ makes tick
  // show stage 1 when the result arrives.
  clear_hint();
  hint_board_ = g_.board.main_board;
  hint_ply_ = g_.board.ply;
  hint_wanted_ = true;
  hint_job_.start(g_.board);
  shown_.hint_running = true;
  say(announcer_, ct::thinking);
}

// Needs a hint in hint_. The square is marked from stage 1, the arrow only from stage 2.
void CoachDesk::show_hint_stage() {
  const coach::Hint& h = *hint_;
  CoachView& v = shown_;
  v.hint_square = h.from_index;
  v.arrow_from = hint_stage_ >= 2 ? h.from_index : -1;
  v.arrow_to = hint_stage_ >= 2 ? h.to_index : -1;
  // Each step is said from the hint itself, so a change of language says
  // it again.
  switch (hint_stage_) {
    case 1: say(announcer_, piece_text(ct::play_piece, h.moving_kind)); break;
    case 2:
      say(announcer_, [h](const Words& words) {
        return words.fill(piece_text(ct::play_piece_to, h.moving_kind), {square_of(h.to_index)});
      });
      break;
    default:
      say(announcer_, [h](const Words& words) {
        const std::string reason = coach::reason_text(h.reason, false, words);
        return words.fill(ct::hint, {in_letters(words, h.turkish, h.english), reason});
      });
      break;
  }
}

// The search itself and pending_hints_ are left alone; callers cancel or reset them where needed.
void CoachDesk::clear_hint() {
  hint_.reset();
  hint_stage_ = 0;
  hint_wanted_ = false;
  CoachView& v = shown_;
  v.hint_square = v.arrow_from = v.arrow_to = -1;
}

// A review already running is left as it is; the bar reads 0 of 1 until the job reports its total.
void CoachDesk::start_review() {
  if (review_job_.busy()) return;
  review_job_.start(g_.board.board_history, history_.records(), history_.bar().max);
  shown_.review_running = true;
  progress_.max = 1;
  progress_.value = 0;
  say(announcer_, ct::reviewing);
}

// A result already waiting is taken and dropped, so tick does not report a cancelled review.
void CoachDesk::cancel_review() {
  if (!review_job_.busy()) return;
  review_job_.cancel();
  (void)review_job_.take();
  shown_.review_running = false;
  progress_.value = 0;
  say(announcer_, ct::review_cancelled);
}

// Returns whether anything shown changed. A finished hint search always clears hint_running, but
// its hint is kept only when the search was not cancelled and the board is still the position
// searched.
bool CoachDesk::tick() {
  bool changed = false;
  if (auto found = hint_job_.take()) {
    shown_.hint_running = false;
    changed = true;
    if (!found->cancelled && hint_ply_ == g_.board.ply && hint_board_ == g_.board.main_board) {
      hint_ = std::move(*found);
      if (hint_wanted_) {
        hint_wanted_ = false;
        if (!hint_->has_move) {
          say(announcer_, ct::no_move);
        } else {
          hint_stage_ = 1;
          ++pending_hints_;
          show_hint_stage();
        }
      }
    }
  }
  if (review_job_.busy()) {
    // The total is at least 1, so the bar never has a zero maximum, and changed stays false on
    // ticks where neither number moved.
    const int total = std::max(review_job_.total(), 1), done = review_job_.done();
    if (progress_.max != total || progress_.value != done) {
      progress_.max = total;
      progress_.value = done;
      changed = true;
    }
  }
  if (auto review = review_job_.take()) {
    changed = true;
    shown_.review_running = false;
    progress_.value = 0;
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
    shown_.graph = std::move(graph);
    shown_.graph_ply = history_.bar().value;
    if (review->empty()) {
      say(announcer_, ct::review_nothing);
    } else {
      say(announcer_, [counts = std::array{blunders, mistakes, inaccuracies}](const Words& words) {
        return words.fill(ct::review_done,
                          {std::to_string(counts[0]), std::to_string(counts[1]), std::to_string(counts[2])});
      });
    }
  }
  return changed;
}

// A ply outside 1..max_ply is ignored altogether. The hints revealed since the last move are
// charged to this ply; later plies lose their hint counts, and this ply and later lose their
// review results and graph points, which belonged to the replaced line. A running review is
// dropped for the same reason.
void CoachDesk::user_moved(int ply) {
  if (ply < 1 || ply > max_ply) return;
  hint_job_.cancel();
  shown_.hint_running = false;
  clear_hint();
  hints_at_[static_cast<std::size_t>(ply)] = pending_hints_;
  pending_hints_ = 0;
  // What came after this ply belonged to the game the move replaced.
  for (int k = ply + 1; k <= max_ply; ++k) hints_at_[static_cast<std::size_t>(k)] = 0;
  for (int k = ply; k <= max_ply; ++k) reviewed_[static_cast<std::size_t>(k)].reset();
  auto& graph = shown_.graph;
  graph.erase(std::remove_if(graph.begin(), graph.end(), [ply](const EvalPoint& p) { return p.ply >= ply; }),
              graph.end());
  if (review_job_.busy()) {
    review_job_.cancel();
    (void)review_job_.take();
    shown_.review_running = false;
    progress_.value = 0;
  }
}

// Stepping through the history drops the hint, moves the graph marker and says that ply's review
// verdict, if it has one; pending_hints_ stays, so hints revealed meanwhile still go to the next
// move.
void CoachDesk::ply_shown(int ply) {
  if (hint_job_.busy()) hint_job_.cancel();
  shown_.hint_running = false;
  clear_hint();
  shown_.graph_ply = ply;
  show_review_status(ply);
}

void CoachDesk::show_review_status(int ply) {
  if (ply < 1 || ply > max_ply) return;
  const auto& r = reviewed_[static_cast<std::size_t>(ply)];
  if (!r) return;
  // The result is copied so that each wording owns its text and does not point into reviewed_,
  // which a later move resets.
  const coach::ReviewedMove reviewed = *r;
  if (!r->better_exists) {
    say(announcer_, [reviewed](const Words& words) {
      return words.fill(ct::good_move, {in_letters(words, reviewed.played_turkish, reviewed.played_english)});
    });
    return;
  }
  shown_.arrow_from = r->best_from;
  shown_.arrow_to = r->best_to;
  say(announcer_, [reviewed](const Words& words) {
    return words.fill(ct::better_move, {in_letters(words, reviewed.played_turkish, reviewed.played_english),
                                        reviewed.mark, in_letters(words, reviewed.best_turkish, reviewed.best_english),
                                        coach::reason_text(reviewed.best_reason, true, words)});
  });
}

// Both searches are cancelled, and every count, result and shown item, the running flags included,
// goes back to its default.
void CoachDesk::forget_game() {
  hint_job_.cancel();
  review_job_.cancel();
  (void)review_job_.take();
  clear_hint();
  pending_hints_ = 0;
  hints_at_.fill(0);
  for (auto& r : reviewed_) r.reset();
  shown_ = CoachView{};
}

// Only move rows whose white ply lies in 1..max_ply are touched: the review mark is added unless
// it is "-", then the hint count in the interface's language.
void CoachDesk::annotate(MoveSheet& sheet) const {
  for (MoveSheetRow& row : sheet.rows) {
    if (row.kind != MoveSheetRow::Kind::moves || row.white_ply < 1 || row.white_ply > max_ply) continue;
    const auto k = static_cast<std::size_t>(row.white_ply);
    if (reviewed_[k] && reviewed_[k]->mark != "-") row.white += reviewed_[k]->mark;
    if (hints_at_[k] > 0) row.white += " " + g_.words.fill(ct::hints_used, {std::to_string(hints_at_[k])});
  }
}

std::map<int, PgnNote> CoachDesk::pgn_notes() const {
  // The notes go into a PGN file, which is the same in every language.
  const Words pgn_words;
  std::map<int, PgnNote> notes;
  for (int k = 1; k <= max_ply; ++k) {
    const auto i = static_cast<std::size_t>(k);
    std::string comment;
    int nag = 0;
    if (hints_at_[i] > 0) comment = pgn_words.fill(ct::hints_taken, {std::to_string(hints_at_[i])});
    if (const auto& r = reviewed_[i]; r && r->better_exists) {
      nag = r->mark == "??" ? 4 : r->mark == "?" ? 2 : 6;
      if (!comment.empty()) comment += ' ';
      comment += pgn_words.fill(ct::better_was, {r->best_english, coach::reason_text(r->best_reason, true, pgn_words)});
    }
    if (nag != 0 || !comment.empty()) notes[k] = {nag, comment};
  }
  return notes;
}

}  // namespace zelvo
