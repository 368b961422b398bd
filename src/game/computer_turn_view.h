// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer's turn as the player meets it. The engine only decides; this
// runs it and shows what it did, in the order the game has always shown it:
// the markers go, "Düşünüyor..." while the clock stands, the step sound when
// the search is over, then the move, its thinking time, the check sound and
// "Kral!", the mate, and the clock and markers back. A turn that falls back
// to the 2-ply search shows its start and its step sound twice and counts
// the second search's time only.

#include <functional>
#include <string>

#include "engine/computer_turn.h"
#include "game/texts.h"

namespace zelvo {

// The outlets the turn is shown through. The game implements them over its
// view model and sound players; zelvo-cli writes the sounds and
// announcements down. The texts handed over are the Turkish ones of
// game/texts.h, the catalogue's: the view says them in its language.
class TurnView {
 public:
  virtual ~TurnView() = default;
  // A line of the message list, and the status box's line for it unless
  // `in_box` is false.
  virtual void announce(Announcement a, bool in_box = true) = 0;
  virtual void play_wave(const std::string& file) = 0;       // a sound of the data folder; waits
  virtual void play_mci_sound(const std::string& file) = 0;  // starts it and returns
  virtual void play_step_sound() = 0;
  virtual void set_message_line(const std::string& text) = 0;
  virtual void repaint_message_line() = 0;
  virtual void draw_board() = 0;  // the live board, repainted at once
  // The computer's move is on the board; the next drawing shows it.
  virtual void computer_moved(const MoveSquares& move) { (void)move; }
  virtual void hide_move_markers() = 0;
  virtual void show_move_markers() = 0;
  virtual void set_clock_timer_enabled(bool enabled) = 0;
  virtual void set_progress_max(int value) = 0;
  virtual void set_progress_value(int value) = 0;
  virtual void add_computer_time(double whole_seconds) = 0;
  virtual double time_of_day() = 0;  // seconds since midnight, with fractions
  // The turn's own length, measured on a steady clock to the microsecond:
  // the whole seconds above read 0 for almost every turn.
  virtual void add_thinking_time(double milliseconds) { (void)milliseconds; }
};

// The engine's turn, or a stand-in that tests script.
using ComputerTurn = std::function<TurnResult(BoardState&, SearchState&, const TurnProgressCallback&)>;

// Whether the computer's turn on the live position will find a move.
using AnswerCheck = std::function<bool(const BoardState&)>;
// The engine's own last word on it, asked beforehand: the 2-ply search that
// every turn falls back to before it gives the game up, run on a copy. (A
// deeper search may still find a move where this finds none, never the
// other way round.)
AnswerCheck engine_answer_check();

// Runs `turn` on the live position and shows it through `view`. When the
// game knows beforehand that the computer has no answer (`answer_expected`
// false), the message list still says "Düşünüyor..." but the status box
// goes straight to the user's win.
TurnResult show_computer_turn(BoardState& s, SearchState& ss, TurnView& view, const ComputerTurn& turn,
                              bool answer_expected = true);

// Seconds to the nearest whole number, an exact half to the even neighbour,
// whatever the rounding mode of the machine.
double round_half_even(double seconds);

}  // namespace zelvo
