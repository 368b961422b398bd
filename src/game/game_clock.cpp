// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game_clock.h"

#include <cmath>
#include <cstdio>

namespace zelvo {

namespace {
std::string two_digits(int value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}
}  // namespace

void GameClock::start() {
  seconds_ = 0;
  minutes_ = 0;
}

void GameClock::restart(double computer_seconds) {
  seconds_ = -1;
  minutes_ = 0;
  text_ = "00:00";
  running_ = true;
  computer_seconds_ = computer_seconds;
  thinking_ms_ = computer_seconds * 1000;
}

void GameClock::tick() {
  if (seconds_ < 60) ++seconds_;
  if (seconds_ == 60) {
    seconds_ = 0;
    ++minutes_;
    if (minutes_ > 59) minutes_ = 0;
  }
  text_ = two_digits(minutes_) + ":" + two_digits(seconds_);
}

void GameClock::add_computer_time(double whole_seconds) {
  // The turn hands over whole seconds already; rounding again (half to
  // even) changes nothing then and keeps the count whole in any case.
  computer_seconds_ += std::nearbyint(whole_seconds);
}

}  // namespace zelvo
