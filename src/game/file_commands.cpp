// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/file_commands.h"

#include "records/game_end.h"

#include <filesystem>

#include "files/autosave.h"
#include "game/file_reports.h"
#include "records/pgn.h"

namespace zelvo {

namespace {
constexpr const char* pgn_file_filter = N_("PGN Dosyası (*.pgn)|*.pgn||");
constexpr const char* pgn_file_extension = "pgn";

// A file dialog's options, its filter in the interface's language.
FileDialogOptions dialog(const Words& words, const char* filter, const char* extension) {
  return {std::string(words.text(filter)), extension};
}

bool file_exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}
}  // namespace

std::string FileCommands::quick_save_path() const { return g_.places().save_dir + "/" + quick_save_name; }

std::string FileCommands::autosave_file() const { return autosave_path(quick_save_path()); }

FileWriteResult FileCommands::save_game_file(const std::string& path) {
  // The writer puts the text into a new file and renames it over the old
  // one, so a save that fails half-way leaves the previous file whole.
  const FileWriteResult result = write_game_file(path, g_.board.ply, g_.board.board_history, history_.records());
  if (result && kept_ && g_.board.ply == history_.last_ply()) kept_();
  return result;
}

FileWriteResult FileCommands::save_pgn_file(const std::string& path) {
  PgnHeader header;
  header.level = g_.settings.level;
  header.date = pgn_date_today();
  if (pgn_notes_) header.notes = pgn_notes_();
  // A PGN file is the same whatever language the interface speaks, like
  // every other file of the game.
  return write_pgn_file(path, g_.board.board_history, history_.records(), g_.board.ply, header,
                        history_.edits());
}

void FileCommands::show_error(const std::string& title, const std::string& text) {
  if (g_.services) g_.services->show_error(std::string(g_.words.text(title)), text);
}

void FileCommands::report_save(const std::string& path, FileWriteResult result) {
  if (!result) show_error(save_failed_title, save_failed_text(g_.words, path, result));
}

bool is_pgn_path(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& ch : end) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return end == ".pgn";
}

ReadError FileCommands::install_saved_game_file(const std::string& path, bool whole_new_game) {
  // The whole file is read and checked before the game is touched: a
  // missing or damaged file changes nothing, so a mistaken load never
  // throws the game in progress away.
  SavedGame saved;
  if (const ReadError error = read_game_file(path, saved); error != ReadError::none) return error;
  return install_saved_game(saved, whole_new_game);
}

ReadError FileCommands::install_saved_game(const SavedGame& saved, bool whole_new_game) {
  const int n = saved.n;
  if (n < 0 || n > max_ply || saved.layers.size() < static_cast<std::size_t>(n) + 1 ||
      saved.records.size() < static_cast<std::size_t>(n) + 1)
    return ReadError::bad_count;

  start_fresh_(whole_new_game);
  // The frames belong to the game that was on the board.
  frames_.hide();

  for (int p = 0; p <= n; ++p) g_.board.board_history[static_cast<std::size_t>(p)] = saved.layers[static_cast<std::size_t>(p)];
  history_.install_records(saved.records, n);
  history_.set_ply(n);
  history_.set_bar_max(n);
  history_.move_bar(n);
  history_.show_bar_ply();
  if (installed_) installed_();
  return ReadError::none;
}

bool FileCommands::open_game_file(const std::string& path) {
  last_read_error_ = install_saved_game_file(path, false);
  return last_read_error_ == ReadError::none;
}

bool FileCommands::load_and_report(const std::string& path, bool whole_new_game) {
  last_read_error_ = install_saved_game_file(path, whole_new_game);
  if (last_read_error_ == ReadError::none) return true;
  show_error(load_failed_title, load_failed_text(g_.words, path, last_read_error_));
  return false;
}

void FileCommands::open_file_argument(const std::string& path) {
  if (open_pgn_ && is_pgn_path(path)) return open_pgn_(path);
  game_path_ = path;
  load_and_report(path, false);
}

bool FileCommands::open_game() {
  const auto chosen = g_.services ? g_.services->open_file_dialog(dialog(g_.words, open_file_filter, game_file_extension))
                                  : std::nullopt;
  if (!chosen) return false;
  if (open_pgn_ && is_pgn_path(*chosen)) {
    open_pgn_(*chosen);
    return true;
  }
  game_path_ = *chosen;
  load_and_report(game_path_, false);
  return true;
}

bool FileCommands::save_game_as() {
  const auto chosen = g_.services ? g_.services->save_file_dialog(dialog(g_.words, game_file_filter, game_file_extension))
                                  : std::nullopt;
  if (!chosen) return false;
  game_path_ = *chosen;
  report_save(game_path_, save_game_file(game_path_));
  return true;
}

void FileCommands::quick_load() {
  const std::string path = quick_save_path();
  if (!file_exists(path))
    show_error(nothing_to_load_title, std::string(g_.words.text("Hızlı kaydedilmiş bir oyun yok.")));
  else load_and_report(path, true);
}

void FileCommands::quick_save() {
  const std::string path = quick_save_path();
  make_folder_for(path);
  report_save(path, save_game_file(path));
}

void FileCommands::resume_last_game() {
  const std::string path = autosave_file();
  if (!file_exists(path))
    show_error(nothing_to_load_title,
               std::string(g_.words.text("Devam edilecek bir oyun yok: son çıkışta kaydedilmiş oyun bulunamadı.")));
  else load_and_report(path, false);
}

bool FileCommands::export_pgn() {
  const auto chosen = g_.services ? g_.services->save_file_dialog(dialog(g_.words, pgn_file_filter, pgn_file_extension))
                                  : std::nullopt;
  if (!chosen) return false;
  // Like every other save, one that fails says so in a message box.
  report_save(*chosen, save_pgn_file(*chosen));
  return true;
}

}  // namespace zelvo
