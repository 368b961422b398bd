// The four saved-game commands: "Aç", "Farklı Kaydet", "Hızlı Yükle" and
// "Hızlı Kaydet".

#include "game/game.h"
#include "game/saved_game.h"

namespace zelvo {

namespace {
FileDialogOptions game_dialog() { return {game_file_filter, game_file_extension}; }
}  // namespace

std::string Game::quick_save_path() { return places().save_dir + "/" + quick_save_name; }

FileWriteResult Game::save_game_file(const std::string& path) {
  // The writer puts the text into a new file and renames it over the old
  // one, so a save that fails half-way leaves the previous file whole.
  return write_game_file(path, board.ply, board.board_history, ply_records);
}

bool Game::install_saved_game_file(const std::string& path, bool full_new_game) {
  // The whole file is read and checked before the game is touched: a
  // missing or damaged file changes nothing, so a mistaken load never
  // throws the game in progress away.
  SavedGame saved;
  if (read_game_file(path, saved) != ReadError::none) return false;
  const int n = saved.n;
  if (n < 0 || n > max_ply || saved.layers.size() < static_cast<std::size_t>(n) + 1 ||
      saved.records.size() < static_cast<std::size_t>(n) + 1)
    return false;

  if (full_new_game) Basla();
  else setup_new_game();

  for (int p = 0; p <= n; ++p) {
    const auto i = static_cast<std::size_t>(p);
    board.board_history[i] = saved.layers[i];
    game& record = ply_records[i];
    record.game_state = saved.records[i].game_state;
    record.comp_castle1 = saved.records[i].comp_castle1;
    record.comp_castle2 = saved.records[i].comp_castle2;
    record.user_castle1 = saved.records[i].user_castle1;
    record.user_castle2 = saved.records[i].user_castle2;
  }
  set_ply(n);
  set_history_max(n);
  set_history_value(n);
  show_history_ply();
  return true;
}

bool Game::open_game_file(const std::string& path) { return install_saved_game_file(path, false); }

void Game::mac_click() {
  if (!window.board_enabled) return;
  const auto chosen = platform_ ? platform_->open_file_dialog(game_dialog()) : std::nullopt;
  if (!chosen) return;
  flow.game_path = *chosen;
  open_game_file(flow.game_path);
  changed();
}

void Game::mfk_click() {
  if (!window.board_enabled) return;
  const auto chosen = platform_ ? platform_->save_file_dialog(game_dialog()) : std::nullopt;
  if (!chosen) return;
  flow.game_path = *chosen;
  save_game_file(flow.game_path);
  changed();
}

void Game::open_game_click() {
  if (!window.board_enabled) return;
  install_saved_game_file(quick_save_path(), true);
  changed();
}

void Game::save_game_click() {
  if (!window.board_enabled) return;
  // A quick save that cannot be written leaves the old file as it was and
  // says nothing, like every other failure of the game.
  make_folder_for(quick_save_path());
  save_game_file(quick_save_path());
  changed();
}

}  // namespace zelvo
