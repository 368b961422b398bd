// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running record of the play: once a second each new exchange goes
// into the message list as three lines; and the clock, minutes and seconds the program has waited for the
// user, 00:00 to 59:59 and round again.

#include <cstdint>
#include <string>

#include "game/announcer.h"
#include "game/game_context.h"

namespace zelvo {

class MoveLog {
 public:
  MoveLog(GameContext& game, Announcer& announcer) : g_(game), announcer_(announcer) {}

  // The move list's tick: the working fields and a new exchange's lines.
  void write_move_list();

  // The clock as the program starts it: the first tick shows 00:01.
  void start_clock();
  // A new game: the next tick shows 00:00.
  void reset_clock();
  void clock_tick();

 private:
  void list_piece_names();

  GameContext& g_;
  Announcer& announcer_;
  unsigned listed_serial_ = 0;  // the last exchange written to the list
  // The pieces named in the list: each name stays until a piece of a known
  // kind replaces it.
  Code black_code_ = 0;
  Code white_code_ = 0;
  std::string black_name_;
  std::string white_name_;
  // seconds is -1 right after a reset, so the next tick shows :00.
  std::int16_t clock_seconds_ = 0;
  std::int16_t clock_minutes_ = 0;
  std::string clock_minutes_text_ = "00:";
};

}  // namespace zelvo
