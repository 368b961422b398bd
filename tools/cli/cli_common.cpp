// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_common.h"

#include "game/saved_game.h"

namespace zelvo::cli {

namespace {

const char* read_error_text(ReadError error) {
  switch (error) {
    case ReadError::none: return "no error";
    case ReadError::missing: return "cannot open the saved game";
    case ReadError::short_file: return "the saved game ends early";
    case ReadError::bad_value: return "the saved game holds a value that is not a 16-bit number or truth value";
    case ReadError::bad_count: return "the saved game's ply count is not between 0 and 500";
  }
  return "cannot read the saved game";
}

}  // namespace

std::unique_ptr<LoadedGame> load_game(const std::string& path, std::string& error) {
  SavedGame saved;
  if (const ReadError e = read_game_file(path, saved); e != ReadError::none) {
    error = std::string(read_error_text(e)) + ": " + path;
    return nullptr;
  }

  auto loaded = std::make_unique<LoadedGame>();
  BoardState& s = loaded->board;

  // The new game the load starts from.
  s.user_castle = {no, yes, yes};
  s.comp_castle = {no, yes, yes};
  s.game_state = 0;
  init_position(s);
  init_square_colours(s);

  // The file's history, whole layers with their frames.
  for (int p = 0; p <= saved.n; ++p) {
    s.board_history[p] = saved.layers[p];
    loaded->records[p] = saved.records[p];
  }
  s.ply = saved.n;

  // Showing ply N: its position, its record, and the drawing that promotes.
  copy_board(s.main_board, s.board_history[s.ply]);
  const game& g = loaded->records[s.ply];
  s.game_state = g.game_state;
  s.user_castle[1] = g.user_castle1 ? yes : no;
  s.user_castle[2] = g.user_castle2 ? yes : no;
  s.comp_castle[1] = g.comp_castle1 ? yes : no;
  s.comp_castle[2] = g.comp_castle2 ? yes : no;
  promote_far_row_pawns(s.main_board);
  return loaded;
}

bool parse_square(const std::string& text, int& index) {
  if (text.size() == 2 && ((text[0] >= 'a' && text[0] <= 'h') || (text[0] >= 'A' && text[0] <= 'H')) &&
      text[1] >= '1' && text[1] <= '8') {
    const int col = (text[0] | 0x20) - 'a' + 1, row = text[1] - '0';
    index = square_index(row, col);
    return true;
  }
  if (text.empty() || text.size() > 2) return false;
  int value = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  if (value > 63) return false;
  index = value;
  return true;
}

void print_board(std::FILE* out, const BoardArray& board) {
  std::fputs("board\n", out);
  for (int r = 8; r >= 1; --r)
    for (int c = 1; c <= 8; ++c) std::fprintf(out, c < 8 ? "%d " : "%d\n", board(r, c));
}

int fail(const std::string& message) {
  std::fprintf(stderr, "zelvo-cli: %s\n", message.c_str());
  return 2;
}

}  // namespace zelvo::cli
