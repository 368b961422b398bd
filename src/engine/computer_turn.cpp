// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/computer_turn.h"

#include <cassert>
#include <cmath>
#include <string>

#include "rules/legality.h"
#include "sound/texts.h"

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

void run_turn(BoardState& s, SearchState& ss, TurnHost& host) {
  // 1-4.
  const double start = host.time_of_day();
  host.hide_move_markers();
  prepare_search(s, ss, host);
  host.set_clock_timer_enabled(false);

  // 5-9. The candidates, in order, and the search over them.
  scan_root_candidates(s, ss);
  add_comp_castling(s, ss);
  host.set_progress_max(ss.root_count);
  sort_root_positions(s, ss);
  search_root(s, ss, host);
  // Every visitor takes its move back: the scratch board keeps its frame.
  assert(frame_intact(s.work_board));
  host.set_progress_value(0);

  // 10.
  host.play_step_sound();

  // 11. Every candidate loses the computer's king within the plies searched.
  if (ss.best_score < 0) {
    if (ss.search_depth != 0) {
      // Once more at 2 plies, a whole turn of its own; the time of the
      // failed deeper search is not counted.
      const std::int16_t remembered = ss.search_depth;
      ss.search_depth = 0;
      ss.last_turn.fallback = true;
      run_turn(s, ss, host);
      ss.search_depth = remembered;
      return;
    }
    // The user has won. The clock stays stopped and the markers hidden.
    host.announce(5);
    host.play_mci_sound(std::string(texts::won_sound));
    host.draw_board();
    host.add_computer_time(elapsed_seconds(start, host.time_of_day()));
    return;
  }

  // 12. The chosen position becomes the live one, castling and promotion included.
  load_position(s.work_board, ss.root_positions[ss.best_index]);
  host.set_message_line(std::string(texts::turn_text));
  copy_board(s.main_board, s.work_board);
  host.draw_board();
  ss.last_turn.played = true;

  // 13.
  host.add_computer_time(elapsed_seconds(start, host.time_of_day()));

  // 14. Check: the sound first, then the announcement.
  if (user_in_check(s, s.main_board) == yes) {
    ss.last_turn.gave_check = true;
    host.play_wave(std::string(texts::check_sound));
    host.announce(1);
  }

  // 15-17.
  test_user_mated(s, host);
  host.set_clock_timer_enabled(true);
  host.show_move_markers();
}

}  // namespace

double round_half_even(double seconds) {
  const double whole = std::floor(seconds);
  const double fraction = seconds - whole;
  if (fraction > 0.5) return whole + 1;
  if (fraction < 0.5) return whole;
  return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
}

void computer_move(BoardState& s, SearchState& ss, TurnHost& host) {
  ss.last_turn = TurnOutcome{};
  run_turn(s, ss, host);
}

void prepare_search(BoardState& s, SearchState& ss, TurnHost& host) {
  host.set_progress_value(0);
  locate_kings(s, s.main_board);
  update_game_phase(s, s.main_board);
  copy_board(s.work_board, s.main_board);
  ss.cut_flag = no;
  ss.root_count = 0;
  ss.best_score = -30000;
  host.announce(6);
  host.repaint_message_line();
}

void update_game_phase(BoardState& s, const BoardArray& board) {
  if (s.game_state == 10 || s.game_state == 9) return;
  const int n = s.ply;
  int u = 0, k = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      if (board(r, c) < 0) ++u;
      if (board(r, c) > 0) ++k;
    }
  // The first four turns follow the ply counter, whatever the pieces.
  if (n == 1) s.game_state = 1;
  else if (n == 3) s.game_state = 2;
  else if (n == 5) s.game_state = 3;
  else if (n == 7) s.game_state = 4;
  else if (k <= 5) s.game_state = 7;
  else if (u <= 5) s.game_state = 7;
  else if (u + k >= 16) s.game_state = 5;
  else s.game_state = 6;
}

}  // namespace zelvo
