// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's clock and the computer's thinking time, which belong to the
// game on the board: a new game, a load, an import or a paste starts them
// from that game, and a finished game's clock stands still.
//
// The clock counts the seconds the program has waited for the user, 00:00
// to 59:59 and round again; it stands while the computer thinks. The
// thinking time is kept twice: in whole seconds, as the ply records keep
// it, and as measured, in milliseconds, as the move list shows it.

#include <cstdint>
#include <string>

namespace zelvo {

class GameClock {
 public:
  // The clock as the program starts it: the first tick shows 00:01.
  void start();
  // Another game on the board: the next tick shows 00:00, and the
  // computer has thought for as long as that game says (0 for a new one).
  void restart(double computer_seconds = 0);
  void tick();
  void set_running(bool running) { running_ = running; }

  // The thinking time of the position on view, as its ply record keeps it.
  void set_computer_seconds(double whole_seconds) { computer_seconds_ = whole_seconds; }
  void add_computer_time(double whole_seconds);
  void add_thinking_time(double milliseconds) { thinking_ms_ += milliseconds; }

  bool running() const { return running_; }
  const std::string& text() const { return text_; }
  double computer_seconds() const { return computer_seconds_; }
  double thinking_ms() const { return thinking_ms_; }

 private:
  // seconds is -1 right after a restart, so the next tick shows :00.
  std::int16_t seconds_ = 0;
  std::int16_t minutes_ = 0;
  std::string text_ = "00:00";
  bool running_ = true;
  double computer_seconds_ = 0;
  double thinking_ms_ = 0;
};

}  // namespace zelvo
