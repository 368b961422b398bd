// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the computer's turn needs from the game around it: the message line,
// the message list and the sounds (Feedback), the board on the screen, the
// move markers, the clock's timer, the progress bar, the thinking-time label
// and the time of day. The game object implements it over its window data;
// tools and tests implement it to record what a turn did.

#include "rules/feedback.h"

namespace zelvo {

class TurnHost : public Feedback {
 public:
  virtual void play_step_sound() = 0;  // the step sound, waits until it has played
  virtual void draw_board() = 0;       // draws main_board (promotes pawns on far rows) and repaints
  virtual void hide_move_markers() = 0;
  virtual void show_move_markers() = 0;
  virtual void set_clock_timer_enabled(bool enabled) = 0;  // Tmr_Saat
  virtual void set_progress_max(int value) = 0;
  virtual void set_progress_value(int value) = 0;
  // Adds whole seconds to the number shown by lbl_time_comp.
  virtual void add_computer_time(double seconds) = 0;
  // Seconds since midnight, with fractions.
  virtual double time_of_day() = 0;
};

}  // namespace zelvo
