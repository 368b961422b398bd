// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_common.h"

#include <cstdlib>
#include <utility>

namespace zelvo::cli {

namespace {

// {1} is the file's path.
const char* read_error_text(ReadError error) {
  switch (error) {
    case ReadError::none: return N_("no error: {1}");
    case ReadError::missing: return N_("cannot open the saved game: {1}");
    case ReadError::short_file: return N_("the saved game ends early: {1}");
    case ReadError::bad_value:
      return N_("the saved game holds a value that is not a 16-bit number or truth value: {1}");
    case ReadError::bad_count: return N_("the saved game's ply count is not between 0 and 500: {1}");
  }
  // Reached only when the error holds a value that none of the cases above name.
  return N_("cannot read the saved game: {1}");
}

}  // namespace

const Words& words() {
  // A function-local static, so the catalogue is loaded on the first call and every later call
  // shares it.
  static const Words loaded = load_words(running_program_dir(), process_language());
  return loaded;
}

std::unique_ptr<LoadedGame> load_game(const std::string& path, std::string& error) {
  GameLoad load = load_saved_game(path);
  // On success the error string is left as it was; the caller tests the returned pointer, not the
  // string.
  if (!load.game) error = words().fill(read_error_text(load.error), {path});
  return std::move(load.game);
}

bool parse_square(const std::string& text, int& index) {
  if (text.size() == 2 && ((text[0] >= 'a' && text[0] <= 'h') || (text[0] >= 'A' && text[0] <= 'H')) &&
      text[1] >= '1' && text[1] <= '8') {
    // OR-ing 0x20 lowercases the letter, so 'E' and 'e' both give column 5; "e2" becomes row 2,
    // column 5.
    const int col = (text[0] | 0x20) - 'a' + 1, row = text[1] - '0';
    index = square_index(row, col);
    return true;
  }
  // Not a square name, so only one or two decimal digits are tried next; "07" is read as 7.
  if (text.empty() || text.size() > 2) return false;
  int value = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  // Two digits can reach 99, so 64 to 99 are refused here.
  if (value > 63) return false;
  index = value;
  return true;
}

void print_board(std::FILE* out, const BoardArray& board) {
  std::fputs("board\n", out);
  for (int r = 8; r >= 1; --r)
    for (int c = 1; c <= 8; ++c) std::fprintf(out, c < 8 ? "%d " : "%d\n", board(r, c));
}

int fail(std::string_view message) {
  std::fprintf(stderr, "zelvo-cli: %.*s\n", static_cast<int>(message.size()), message.data());
  // Every error path returns 2.
  return 2;
}

}  // namespace zelvo::cli
