// SPDX-License-Identifier: GPL-3.0-or-later
// The clock Saat: minutes and seconds the program has waited for the user,
// 00:00 to 59:59 and round again.

#include <cstdio>

#include "game/game.h"

namespace zelvo {

namespace {
std::string two_digits(int value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}
}  // namespace

void Game::reset_clock() {
  flow.clock_seconds = -1;
  flow.clock_minutes = 0;
  flow.clock_minutes_text = "00:";
}

void Game::tmr_saat_tick() {
  if (!window.tmr_saat_enabled) return;
  if (flow.clock_seconds < 60) ++flow.clock_seconds;
  if (flow.clock_seconds == 60) {
    flow.clock_seconds = 0;
    ++flow.clock_minutes;
    if (flow.clock_minutes > 59) flow.clock_minutes = 0;
    flow.clock_minutes_text = two_digits(flow.clock_minutes) + ":";
  }
  window.Saat = flow.clock_minutes_text + two_digits(flow.clock_seconds);
  changed();
}

}  // namespace zelvo
