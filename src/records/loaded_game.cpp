// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/loaded_game.h"

namespace zelvo {

GameLoad load_saved_game(const std::string& path) {
  GameLoad result;
  SavedGame saved;
  if ((result.error = read_game_file(path, saved)) != ReadError::none) return result;

  result.game = std::make_unique<LoadedGame>();
  BoardState& s = result.game->board;
  PlyRecords& records = result.game->records;

  // The new game the load starts from.
  s.user_castle = {false, true, true};
  s.comp_castle = {false, true, true};
  s.game_state = state_new_game;
  init_position(s);
  init_square_colours(s);

  // The file's history, whole layers with their frames.
  for (int p = 0; p <= saved.n; ++p) {
    s.board_history[p] = saved.layers[p];
    records[p] = saved.records[p];
  }
  s.ply = saved.n;

  // Showing ply N: its position, its record, and the drawing that promotes.
  copy_board(s.main_board, s.board_history[s.ply]);
  const PlyRecord& g = records[s.ply];
  s.game_state = g.game_state;
  s.user_castle[1] = g.user_castle1;
  s.user_castle[2] = g.user_castle2;
  s.comp_castle[1] = g.comp_castle1;
  s.comp_castle[2] = g.comp_castle2;
  promote_far_row_pawns(s.main_board);
  return result;
}

}  // namespace zelvo
