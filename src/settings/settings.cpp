// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include <cerrno>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvo {
namespace {

// Parses a number the way the game has always read its settings: spaces
// around it, an optional sign, digits with at most one decimal separator and
// an optional exponent. Both "." and "," are taken as the separator, so a file
// written where the decimal comma is the custom still reads.
std::optional<double> parse_number(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);

  std::string s(text);
  if (s[0] == '+') s.erase(0, 1);
  const std::size_t body = (!s.empty() && s[0] == '-') ? 1 : 0;
  // Refuse "inf", "nan", hexadecimal and the like, which the parser below knows.
  if (body >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[body])) || s[body] == '.' || s[body] == ',')) {
    return std::nullopt;
  }
  int separators = 0;
  for (char& c : s) {
    if (c == ',') c = '.';
    if (c == '.') ++separators;
  }
  if (separators > 1) return std::nullopt;

  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// To the nearest whole number, a half to the even neighbour.
double round_half_even(double x) {
  double r = std::floor(x);
  const double diff = x - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  return r;
}

std::string read_key(const IniFile& file, const char* key) { return file.get(settings_section, key, ""); }

// A whole number in lo..hi, or `fallback`. The range check also covers
// anything too large for a 16-bit number.
std::int16_t read_whole(const IniFile& file, const char* key, int lo, int hi, std::int16_t fallback) {
  const auto value = parse_number(read_key(file, key));
  if (!value) return fallback;
  const double whole = round_half_even(*value);
  if (whole < lo || whole > hi) return fallback;
  return static_cast<std::int16_t>(whole);
}

std::int16_t read_truth(const IniFile& file, const char* key, std::int16_t fallback) {
  const std::string text = read_key(file, key);
  std::string word;
  for (char c : text) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (word == "true") return -1;
  if (word == "false") return 0;
  const auto value = parse_number(text);
  if (!value) return fallback;
  return *value != 0 ? -1 : 0;
}

std::optional<float> read_twips(const IniFile& file, const char* key) {
  const auto value = parse_number(read_key(file, key));
  if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max()) {
    return std::nullopt;
  }
  return static_cast<float>(*value);
}

// A single-precision number with up to 7 significant digits, like "%.7g" but
// always in plain positional notation, which every reader understands. The
// separator is always "."; Linux has no per-user decimal comma that this file
// ought to follow, and reading takes a "," as well.
std::string format_twips(float value) {
  if (!std::isfinite(value) || value == 0) return "0";

  // "%.6e" gives the 7 significant digits already rounded: d.dddddde±xx.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
  std::string_view s(buf);
  const bool negative = s[0] == '-';
  if (negative) s.remove_prefix(1);
  const auto e = s.find('e');
  std::string digits = std::string(s.substr(0, 1)) + std::string(s.substr(2, e - 2));
  int exponent = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);

  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int before_point = exponent + 1;
  const int count = static_cast<int>(digits.size());
  std::string out;
  if (before_point <= 0) {
    out = "0." + std::string(static_cast<std::size_t>(-before_point), '0') + digits;
  } else if (before_point >= count) {
    out = digits + std::string(static_cast<std::size_t>(before_point - count), '0');
  } else {
    out = digits.substr(0, before_point) + "." + digits.substr(before_point);
  }
  return negative ? "-" + out : out;
}

std::string format_truth(std::int16_t value) { return value != 0 ? "True" : "False"; }

}  // namespace

Settings load_settings(const std::string& path) {
  Settings s;
  const IniFile file(path);
  // A Level other than 0, 1 or 2 would leave every difficulty item unticked
  // at start-up; such a value is treated as damage and gives "Kolay" instead.
  s.level = read_whole(file, "Level", 0, 2, s.level);
  s.board_style = read_whole(file, "Board", 1, 7, s.board_style);
  s.piece_style = read_whole(file, "Stone", 1, 5, s.piece_style);
  s.background = read_whole(file, "BackGround", 1, 4, s.background);
  // No check that the position lies on the screen: a window stored partly
  // off-screen comes back there.
  const auto left = read_twips(file, "Window.Pos.X");
  const auto top = read_twips(file, "Window.Pos.Y");
  if (left && top) {
    s.window_left = *left;
    s.window_top = *top;
    s.window_pos_stored = true;
  }
  s.ruler_on = read_truth(file, "Ruler", s.ruler_on);
  s.music_on = read_truth(file, "Music", s.music_on);
  s.move_list_on = read_truth(file, "MoveList", s.move_list_on);
  // Added later than the others: a file without it comes from before the
  // switch, when the effects were always on.
  s.sound_on = read_truth(file, "Sound", s.sound_on);
  const std::int16_t scale = read_whole(file, "Scale", 0, 200, s.window_scale);
  if (is_window_scale(scale)) s.window_scale = scale;
  s.legal_targets_on = read_truth(file, "LegalTargets", s.legal_targets_on);
  s.glide_on = read_truth(file, "Glide", s.glide_on);
  s.ask_before_replace = read_truth(file, "AskBeforeReplace", s.ask_before_replace);
  // A value no one could have written ("\x01") tells an absent key apart.
  const std::string language = file.get(settings_section, "Language", "\x01");
  s.language_in_file = language != "\x01";
  if (language == "tr" || language == "en") s.language = language;
  return s;
}

FileWriteResult save_settings(const std::string& path, const Settings& settings) {
  // All keys go in one write, which leaves the file exactly as single
  // writes in this order would, without the half-saved states between them.
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"Level", std::to_string(settings.level)},
      {"Board", std::to_string(settings.board_style)},
      {"Stone", std::to_string(settings.piece_style)},
      {"BackGround", std::to_string(settings.background)},
      {"Window.Pos.X", format_twips(settings.window_left)},
      {"Window.Pos.Y", format_twips(settings.window_top)},
      {"Ruler", format_truth(settings.ruler_on)},
      {"Music", format_truth(settings.music_on)},
      {"MoveList", format_truth(settings.move_list_on)},
      {"Sound", format_truth(settings.sound_on)},
      {"Scale", std::to_string(settings.window_scale)},
      {"LegalTargets", format_truth(settings.legal_targets_on)},
      {"Glide", format_truth(settings.glide_on)},
  };
  // Written only once the player has asked for no more questions or chosen
  // a language, so a file that never had these keys keeps its old lines
  // exactly.
  auto all = entries;
  if (settings.ask_before_replace == 0)
    all.emplace_back("AskBeforeReplace", format_truth(settings.ask_before_replace));
  if (!settings.language.empty() || settings.language_in_file) all.emplace_back("Language", settings.language);
  return write_ini_values(path, settings_section, all);
}

std::string settings_path(const std::string& program_dir) {
  if (program_dir.empty()) return settings_file_name;
  if (program_dir.back() == '/') return program_dir + settings_file_name;
  return program_dir + "/" + settings_file_name;
}

}  // namespace zelvo
