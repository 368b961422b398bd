// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of a chess player's view: the move list panel, the PGN
// export and the easiest level.

#include "game/game.h"
#include "records/pgn.h"

namespace zelvo {

namespace {
constexpr const char* pgn_file_filter = "PGN Dosyası (*.pgn)|*.pgn||";
constexpr const char* pgn_file_extension = "pgn";
}  // namespace

void Game::dificulty0_click() {
  if (window.board_enabled) apply_difficulty(0);
}

void Game::move_list_click() {
  if (!window.board_enabled) return;
  window.move_list_on = !window.move_list_on;
  settings.move_list_on = window.move_list_on ? yes : no;
  save_settings();
  changed();
}

void Game::refresh_move_sheet() {
  update_move_sheet(window.move_sheet, move_sheet_cache_, board.board_history, ply_records, window.scr_history.max,
                    window.scr_history.value, window.Saat, caption_number(window.lbl_time_comp));
}

FileWriteResult Game::save_pgn_file(const std::string& path) {
  PgnHeader header;
  header.level = settings.level;
  header.date = pgn_date_today();
  return write_pgn_file(path, board.board_history, ply_records, board.ply, header);
}

void Game::pgn_save_click() {
  if (!window.board_enabled) return;
  const auto chosen = platform_ ? platform_->save_file_dialog({pgn_file_filter, pgn_file_extension}) : std::nullopt;
  if (!chosen) return;
  // Like every other save, one that fails says so in a message box.
  report_save(*chosen, save_pgn_file(*chosen));
  changed();
}

}  // namespace zelvo
