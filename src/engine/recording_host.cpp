// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/recording_host.h"

#include <chrono>
#include <ctime>

#include "sound/texts.h"

namespace zelvo {

double local_time_of_day() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  // localtime_r fills this function's own tm, so concurrent calls share no buffer.
  localtime_r(&t, &local);
  // Seconds since the epoch minus the whole seconds in t leave the part within the current second.
  const double fraction = duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

void RecordingHost::announce(int code) {
  // Codes outside the table add nothing to the message list.
  if (code < 0 || code >= static_cast<int>(texts::announcements.size())) return;
  // Code 3, for example, is recorded as "announce3".
  events.push_back("announce" + std::to_string(code));
}

// Going through play_wave records the step sound as "sound:" plus its file name.
void RecordingHost::play_step_sound() { play_wave(std::string(texts::step_sound)); }

void RecordingHost::draw_board() {
  promote_far_row_pawns(s_.main_board);
  ++draws;
}

}  // namespace zelvo
