// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's choices kept between runs, in "zelvosatranc.ini" beside the
// program: section "ZELVO SATRANC" with the keys Level, Board, Stone,
// BackGround, Window.Pos.X, Window.Pos.Y, Ruler, Music, MoveList, Sound,
// Scale, LegalTargets and Glide, then AskBeforeReplace once it is turned
// off and Language once a language has been chosen, in that order.

#include <cstdint>
#include <string>

#include "files/file_writer.h"
#include "settings/ini_file.h"

namespace zelvo {

inline constexpr const char* settings_file_name = "zelvosatranc.ini";
inline constexpr const char* settings_section = "ZELVO SATRANC";

// The settings as the rest of the program holds them. Truth values are -1
// (true) and 0 (false), the numbers the file has always held. The window position
// is the outer window's top-left corner in twips (1/1440 inch).
struct Settings {
  std::int16_t level = 1;        // 0 "Çok Kolay", 1 "Kolay", 2 "Zor"
  std::int16_t board_style = 1;  // 1 .. 7
  std::int16_t piece_style = 1;  // 1 .. 5
  std::int16_t background = 1;   // 1 .. 4
  float window_left = 0;
  float window_top = 0;
  // False when the file held no usable position; the window is then centred.
  bool window_pos_stored = false;
  std::int16_t ruler_on = -1;
  std::int16_t music_on = 0;
  std::int16_t move_list_on = 0;  // the move list panel; absent means off
  std::int16_t sound_on = -1;  // the sound effects; announcements and music are apart
  // The window's size in percent of the normal one (100, 150, 200), or 0
  // for a window the player sizes freely; absent means 100.
  std::int16_t window_scale = 100;
  std::int16_t glide_on = -1;  // the computer's piece moves across the board
  // Dots on the squares a picked piece may go to; absent means on.
  std::int16_t legal_targets_on = -1;
  // Ask before a game with moves in no file is replaced; 0 after "Bir daha sorma".
  std::int16_t ask_before_replace = -1;
  // The interface's language: "tr", "en", or empty for the desktop's.
  std::string language;
  // The file holds the key, so an empty choice is written back as empty
  // rather than left at its old value.
  bool language_in_file = false;
};

// A truth value as the settings hold it and the file keeps it.
constexpr std::int16_t setting_truth(bool on) { return on ? -1 : 0; }

// The window sizes "Pencere Boyutu" offers, in percent; 0 is the freely
// sized window.
constexpr bool is_window_scale(int percent) {
  return percent == 0 || percent == 100 || percent == 150 || percent == 200;
}

// Reads the keys from one reading of the file. Whatever is missing, not
// a number or out of range comes back as the default of a fresh Settings, so
// the result can always be applied as it stands; a file over
// max_ini_file_size counts as damaged and gives all the defaults.
Settings load_settings(const std::string& path);

// Writes the keys; other sections and keys of the file stay as they
// were. A failed write leaves the previous file whole and returns why; a
// file over max_ini_file_size is not touched at all (EFBIG), so damage
// stays as it was found.
FileWriteResult save_settings(const std::string& path, const Settings& settings);

// The settings file inside the folder that holds the program.
std::string settings_path(const std::string& program_dir);

}  // namespace zelvo
