// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A TurnHost without a window: it keeps the message line and the controls
// as plain values and writes down every announcement and sound in order.
// zelvo-cli, the tests and the benchmark drive the computer's turn with it.

#include <functional>
#include <string>
#include <vector>

#include "engine/turn_host.h"
#include "rules/board.h"

namespace zelvo {

// Seconds since local midnight, with fractions, from the system clock.
double local_time_of_day();

class RecordingHost : public TurnHost {
 public:
  // draw_board promotes the far-row pawns of this state's main_board.
  explicit RecordingHost(BoardState& s) : s_(s) {}

  // "announce<code>" for each announcement and "sound:<file>" for each sound
  // started, in the order they happened.
  std::vector<std::string> events;
  std::string message_line;
  bool clock_timer_enabled = true;
  bool markers_visible = true;
  int progress_max = 0;
  std::vector<int> progress_values;
  double computer_time = 0;  // the number in lbl_time_comp
  int draws = 0;
  // Where time_of_day reads from; the real clock unless a test sets it.
  std::function<double()> clock = local_time_of_day;

  void set_message_line(const std::string& text) override { message_line = text; }
  void repaint_message_line() override {}
  void announce(int code) override;
  void play_wave(const std::string& file) override { events.push_back("sound:" + file); }
  void play_mci_sound(const std::string& file) override { events.push_back("sound:" + file); }
  void play_step_sound() override;
  void draw_board() override;
  void hide_move_markers() override { markers_visible = false; }
  void show_move_markers() override { markers_visible = true; }
  void set_clock_timer_enabled(bool enabled) override { clock_timer_enabled = enabled; }
  void set_progress_max(int value) override { progress_max = value; }
  void set_progress_value(int value) override { progress_values.push_back(value); }
  void add_computer_time(double seconds) override { computer_time += seconds; }
  double time_of_day() override { return clock(); }

 private:
  BoardState& s_;
};

}  // namespace zelvo
