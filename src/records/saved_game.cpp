// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/saved_game.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "files/file_writer.h"

namespace zelvo {

namespace {

constexpr int cells_per_layer = 144;
constexpr int values_per_record = 5;

// A value line is a 16-bit integer or a truth word with blanks around it; a
// line far longer than that is damage, and the reader stops there instead of
// swallowing it.
constexpr std::size_t longest_line = 64;

void put_int(std::string& out, int value) {
  // One blank stands where the sign would be, so the columns line up.
  char buffer[16];
  const int length = std::snprintf(buffer, sizeof buffer, value < 0 ? "%d\r\n" : " %d\r\n", value);
  out.append(buffer, static_cast<std::size_t>(length));
}

void put_flag(std::string& out, bool value) { out += value ? "True\r\n" : "False\r\n"; }

std::string_view trim(std::string_view text) {
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::int16_t> parse_int16(std::string_view text) {
  text = trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long value = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
    if (value > 32768) return std::nullopt;  // already beyond any 16-bit value
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(value);
}

bool equals_ignoring_case(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (a != word[i]) return false;
  }
  return true;
}

std::optional<bool> parse_flag(std::string_view text) {
  text = trim(text);
  if (equals_ignoring_case(text, "true")) return true;
  if (equals_ignoring_case(text, "false")) return false;
  if (const auto number = parse_int16(text)) return *number != 0;
  return std::nullopt;
}

// Hands out the file's lines one at a time and reads no further than asked.
class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in) {}

  enum class Status { ok, end, too_long };

  Status next(std::string& line) {
    line.clear();
    std::istream::int_type ch = in_.get();
    if (ch == std::istream::traits_type::eof()) return Status::end;
    while (ch != std::istream::traits_type::eof() && ch != '\n') {
      if (line.size() >= longest_line) return Status::too_long;
      line.push_back(static_cast<char>(ch));
      ch = in_.get();
    }
    return Status::ok;
  }

 private:
  std::istream& in_;
};

}  // namespace

std::string game_file_text(int n, const std::array<BoardArray, max_ply + 1>& history, const PlyRecords& records) {
  std::string out;
  if (n < 0 || n > max_ply) return out;
  out.reserve(static_cast<std::size_t>(n + 1) * (cells_per_layer + values_per_record) * 7 + 8);
  put_int(out, n);
  for (int p = 0; p <= n; ++p)
    for (int r = -1; r <= 10; ++r)
      for (int c = -1; c <= 10; ++c) put_int(out, history[p](r, c));
  // The computer's two rights come before the user's two in the file.
  for (int p = 0; p <= n; ++p) {
    const PlyRecord& g = records[p];
    put_int(out, g.game_state);
    put_flag(out, g.comp_castle1);
    put_flag(out, g.comp_castle2);
    put_flag(out, g.user_castle1);
    put_flag(out, g.user_castle2);
  }
  // A game started from a position with counters of its own keeps them in
  // two more lines; every other game ends as it always has, and readers
  // that stop after the records never see them.
  if (records[0].start_number != 1 || records[0].start_quiet != 0) {
    put_int(out, records[0].start_number > 32767 ? 32767 : records[0].start_number);
    put_int(out, records[0].start_quiet);
  }
  return out;
}

FileWriteResult write_game_file(const std::string& path, int n, const std::array<BoardArray, max_ply + 1>& history,
                                const PlyRecords& records) {
  if (n < 0 || n > max_ply) return {EINVAL};
  return write_file_replacing(path, game_file_text(n, history, records));
}

ReadError read_game_file(const std::string& path, SavedGame& out) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return ReadError::missing;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadError::missing;
  LineReader lines(in);
  std::string line;

  // Every value is one line; a file that stops early is short, a line that
  // holds no proper value is bad.
  const auto next_value = [&](auto parse, auto& value) -> ReadError {
    switch (lines.next(line)) {
      case LineReader::Status::end: return ReadError::short_file;
      case LineReader::Status::too_long: return ReadError::bad_value;
      case LineReader::Status::ok: break;
    }
    const auto parsed = parse(line);
    if (!parsed) return ReadError::bad_value;
    value = *parsed;
    return ReadError::none;
  };

  // Everything goes into a fresh game first; `out` changes only at the end.
  SavedGame game_read;
  std::int16_t n = 0;
  if (const ReadError e = next_value(parse_int16, n); e != ReadError::none) return e;
  if (n < 0 || n > max_ply) return ReadError::bad_count;
  game_read.n = n;

  game_read.layers.resize(static_cast<std::size_t>(n) + 1);
  for (BoardArray& layer : game_read.layers)
    for (int r = -1; r <= 10; ++r)
      for (int c = -1; c <= 10; ++c)
        if (const ReadError e = next_value(parse_int16, layer(r, c)); e != ReadError::none) return e;

  game_read.records.resize(static_cast<std::size_t>(n) + 1);
  for (PlyRecord& g : game_read.records) {
    if (const ReadError e = next_value(parse_int16, g.game_state); e != ReadError::none) return e;
    for (bool* flag : {&g.comp_castle1, &g.comp_castle2, &g.user_castle1, &g.user_castle2})
      if (const ReadError e = next_value(parse_flag, *flag); e != ReadError::none) return e;
  }
  // The start's counters, when the file has them. Anything else after the
  // records is left unread, as it always was.
  std::int16_t number = 1, quiet = 0;
  if (next_value(parse_int16, number) == ReadError::none && number >= 1 &&
      next_value(parse_int16, quiet) == ReadError::none && quiet >= 0) {
    game_read.records[0].start_number = number;
    game_read.records[0].start_quiet = quiet;
  }

  out = std::move(game_read);
  return ReadError::none;
}

}  // namespace zelvo
