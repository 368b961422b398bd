// SPDX-License-Identifier: GPL-3.0-or-later
// The saved-game commands: "Aç", "Farklı Kaydet", "Hızlı Yükle", "Hızlı
// Kaydet" and "Son Oyuna Devam Et". A file that cannot be written or read is
// reported to the player; the game on the board and the old file stay as
// they were.

#include <filesystem>

#include "files/autosave.h"
#include "game/file_reports.h"
#include "game/game.h"
#include "records/saved_game.h"

namespace zelvo {

namespace {
FileDialogOptions game_dialog() { return {game_file_filter, game_file_extension}; }

bool file_exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}
}  // namespace

std::string Game::quick_save_path() { return places().save_dir + "/" + quick_save_name; }

std::string Game::autosave_file() { return autosave_path(quick_save_path()); }

FileWriteResult Game::save_game_file(const std::string& path) {
  // The writer puts the text into a new file and renames it over the old
  // one, so a save that fails half-way leaves the previous file whole.
  return write_game_file(path, board.ply, board.board_history, ply_records);
}

void Game::report_save(const std::string& path, FileWriteResult result) {
  if (!result && platform_) platform_->show_error(save_failed_title, save_failed_text(path, result));
}

ReadError Game::install_saved_game_file(const std::string& path, bool full_new_game) {
  // The whole file is read and checked before the game is touched: a
  // missing or damaged file changes nothing, so a mistaken load never
  // throws the game in progress away.
  SavedGame saved;
  if (const ReadError error = read_game_file(path, saved); error != ReadError::none) return error;
  const int n = saved.n;
  if (n < 0 || n > max_ply || saved.layers.size() < static_cast<std::size_t>(n) + 1 ||
      saved.records.size() < static_cast<std::size_t>(n) + 1)
    return ReadError::bad_count;

  if (full_new_game) Basla();
  else setup_new_game();
  // The frames belong to the game that was on the board.
  hide_move_markers();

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
  move_history_bar(n);
  show_history_ply();
  flow.user_won_ply.reset();
  if (saved_game_ends_in_user_win()) flow.user_won_ply = n;
  show_position_status();
  return ReadError::none;
}

bool Game::open_game_file(const std::string& path) {
  last_read_error = install_saved_game_file(path, false);
  return last_read_error == ReadError::none;
}

bool Game::load_and_report(const std::string& path, bool full_new_game) {
  last_read_error = install_saved_game_file(path, full_new_game);
  if (last_read_error == ReadError::none) return true;
  if (platform_) platform_->show_error(load_failed_title, load_failed_text(path, last_read_error));
  return false;
}

void Game::open_file_argument(const std::string& path) {
  flow.game_path = path;
  load_and_report(path, false);
  changed();
}

void Game::mac_click() {
  if (!window.board_enabled) return;
  const auto chosen = platform_ ? platform_->open_file_dialog(game_dialog()) : std::nullopt;
  if (!chosen) return;
  flow.game_path = *chosen;
  load_and_report(flow.game_path, false);
  changed();
}

void Game::mfk_click() {
  if (!window.board_enabled) return;
  const auto chosen = platform_ ? platform_->save_file_dialog(game_dialog()) : std::nullopt;
  if (!chosen) return;
  flow.game_path = *chosen;
  report_save(flow.game_path, save_game_file(flow.game_path));
  changed();
}

void Game::open_game_click() {
  if (!window.board_enabled) return;
  const std::string path = quick_save_path();
  if (!file_exists(path)) {
    if (platform_) platform_->show_error(nothing_to_load_title, "Hızlı kaydedilmiş bir oyun yok.");
  } else {
    load_and_report(path, true);
  }
  changed();
}

void Game::save_game_click() {
  if (!window.board_enabled) return;
  const std::string path = quick_save_path();
  make_folder_for(path);
  report_save(path, save_game_file(path));
  changed();
}

void Game::resume_last_game_click() {
  if (!window.board_enabled) return;
  const std::string path = autosave_file();
  if (!file_exists(path)) {
    if (platform_) platform_->show_error(nothing_to_load_title, "Devam edilecek bir oyun yok: son çıkışta kaydedilmiş oyun bulunamadı.");
  } else {
    load_and_report(path, false);
  }
  changed();
}

}  // namespace zelvo
