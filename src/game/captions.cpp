// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/captions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "records/pieces.h"

namespace zelvo {

// 52 gives column 52 mod 8 = 4, the letter 'E', and row 8 - 52/8 = 2, so "E2"; index 0 is "A8".
std::string square_name(int index) {
  std::string name;
  name += "ABCDEFGH"[index % 8];
  name += static_cast<char>('0' + (8 - index / 8));
  return name;
}

// A non-empty code with no piece record is shown as its number; the empty code still goes to
// piece_name.
std::string hover_piece_name(Code code, const Words& words) {
  if (code != piece::empty && !find_piece(code)) return std::to_string(code);
  return std::string(piece_name(code, words));
}

// Empty when the code has no record or belongs to the user's side; list_white_name below is the
// same for the other side.
std::string list_black_name(Code code, const Words& words) {
  const PieceInfo* p = find_piece(code);
  return p && p->side == Side::computer ? std::string(words.text(p->list_name)) : std::string();
}

std::string list_white_name(Code code, const Words& words) {
  const PieceInfo* p = find_piece(code);
  return p && p->side == Side::user ? std::string(words.text(p->list_name)) : std::string();
}

// Only spaces and tabs are skipped here; strtod then takes the longest number, so "12abc" gives
// 12, while "abc", "inf" or "nan" give 0.
double caption_number(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const char* start = text.c_str() + i;
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  if (end == start || !std::isfinite(value)) return 0.0;
  return value;
}

// Whole numbers below 1e15 go through %.0f, so 1000000 reads "1000000" rather than %g's "1e+06";
// any other value keeps 15 significant digits.
std::string number_caption(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return buf;
}

// Only an optional sign, digits and at most one point are accepted, with at least one digit, so
// "." and "1e3" give nullopt. The range is checked after rounding: "32767.5" rounds to 32768 and
// is refused, while " 2.5 " gives 2.
std::optional<std::int16_t> text_to_int16(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  if (b == e) return std::nullopt;
  std::size_t i = b;
  if (text[i] == '+' || text[i] == '-') ++i;
  bool digits = false, point = false;
  for (; i < e; ++i) {
    const char ch = text[i];
    if (ch >= '0' && ch <= '9') digits = true;
    else if (ch == '.' && !point) point = true;
    else return std::nullopt;
  }
  if (!digits) return std::nullopt;
  const double value = std::nearbyint(std::strtod(text.substr(b, e - b).c_str(), nullptr));
  if (value < -32768.0 || value > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

}  // namespace zelvo
