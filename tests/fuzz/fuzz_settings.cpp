// SPDX-License-Identifier: GPL-3.0-or-later
// The settings reader on any bytes: every value it gives is in range, a save
// of them succeeds, and loading that save gives them back.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scratch.h"
#include "settings/settings.h"

namespace {

using namespace zelvo;

bool in_range(const Settings& s) {
  const auto truth = [](std::int16_t v) { return v == -1 || v == 0; };
  return s.level >= 0 && s.level <= 2 && s.board_style >= 1 && s.board_style <= 7 &&
         s.piece_style >= 1 && s.piece_style <= 5 && s.background >= 1 && s.background <= 4 &&
         truth(s.ruler_on) && truth(s.music_on) && truth(s.move_list_on) && truth(s.sound_on) &&
         std::isfinite(s.window_left) && std::isfinite(s.window_top);
}

// The position is written with 7 significant digits, as it always was, so a
// reload may differ from a float in the last place.
bool close_enough(float a, float b) {
  return a == b || std::fabs(a - b) <= 1e-6f * std::fmax(std::fabs(a), std::fabs(b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = fuzz::scratch_path(settings_file_name);
  fuzz::put_file(path, std::string_view(reinterpret_cast<const char*>(data), size));

  const Settings first = load_settings(path);
  if (!in_range(first)) fuzz::fault();
  if (size > max_ini_file_size) return 0;
  if (!save_settings(path, first)) fuzz::fault();

  const Settings second = load_settings(path);
  if (!in_range(second) || second.level != first.level || second.board_style != first.board_style ||
      second.piece_style != first.piece_style || second.background != first.background ||
      second.ruler_on != first.ruler_on || second.music_on != first.music_on ||
      second.move_list_on != first.move_list_on || second.sound_on != first.sound_on ||
      // A saved position is always there to read back, stored or not before.
      !second.window_pos_stored || !close_enough(second.window_left, first.window_left) ||
      !close_enough(second.window_top, first.window_top))
    fuzz::fault();
  return 0;
}
