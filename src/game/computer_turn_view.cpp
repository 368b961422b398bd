// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/computer_turn_view.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "game/texts.h"

namespace zelvo {

namespace {

constexpr double seconds_per_day = 86400;

// The thinking time from two readings of the time of day. A turn that runs
// past midnight reads a smaller second value; the day it crossed is added
// back, so the time is never negative.
double elapsed_seconds(double start, double end) {
  if (end < start) end += seconds_per_day;
  return round_half_even(end - start);
}

}  // namespace

AnswerCheck engine_answer_check() {
  struct Scratch {
    BoardState board;
    SearchState search;
  };
  // Made once: a position and the search's lists are too big to make per turn.
  auto scratch = std::make_shared<Scratch>();
  scratch->search.level = Level::very_easy;
  return [scratch](const BoardState& live) {
    scratch->board = live;
    return !computer_move(scratch->board, scratch->search).user_won;
  };
}

double round_half_even(double seconds) {
  const double whole = std::floor(seconds);
  const double fraction = seconds - whole;
  if (fraction > 0.5) return whole + 1;
  if (fraction < 0.5) return whole;
  return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
}

TurnResult show_computer_turn(BoardState& s, SearchState& ss, TurnView& view, const ComputerTurn& turn,
                              bool answer_expected) {
  // Read again when a fallback search starts: only the search that decided counts.
  double start = 0;
  using Clock = std::chrono::steady_clock;
  Clock::time_point started_at = Clock::now();
  const TurnResult result = turn(s, ss, [&view, &start, &started_at, answer_expected](const TurnProgress& progress) {
    switch (progress.stage) {
      case TurnProgress::Stage::started:
        start = view.time_of_day();
        started_at = Clock::now();
        view.hide_move_markers();
        view.set_progress_value(0);
        view.announce(Announcement::thinking, answer_expected);
        if (answer_expected) view.repaint_message_line();
        view.set_clock_timer_enabled(false);
        break;
      case TurnProgress::Stage::candidates_counted: view.set_progress_max(progress.value); break;
      case TurnProgress::Stage::candidate_searched: view.set_progress_value(progress.value); break;
      case TurnProgress::Stage::finished:
        view.add_thinking_time(std::chrono::duration<double, std::milli>(Clock::now() - started_at).count());
        view.set_progress_value(0);
        view.play_step_sound();
        break;
    }
  });

  if (result.user_won) {
    // The clock stays stopped: the game is over. The user's winning move
    // keeps its frames.
    view.announce(Announcement::user_won);
    view.play_mci_sound(std::string(texts::won_sound));
    view.show_move_markers();
    view.draw_board();
    view.add_computer_time(elapsed_seconds(start, view.time_of_day()));
    return result;
  }

  view.set_message_line(std::string(texts::turn_text));
  if (result.played) view.computer_moved(result.move);
  view.draw_board();
  view.add_computer_time(elapsed_seconds(start, view.time_of_day()));
  // A check: the sound first, then the announcement.
  if (result.gave_check) {
    view.play_wave(std::string(texts::check_sound));
    view.announce(Announcement::check);
  }
  if (result.user_mated) {
    view.set_message_line(std::string(texts::mate_text));
    view.play_wave(std::string(texts::lost_sound));
    view.repaint_message_line();
  }
  view.set_clock_timer_enabled(true);
  view.show_move_markers();
  return result;
}

}  // namespace zelvo
