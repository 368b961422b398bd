// SPDX-License-Identifier: GPL-3.0-or-later
// The record of every ply and the history bar that steps through them.

#include "game/game.h"
#include "rules/legality.h"

namespace zelvo {

void Game::record_ply() {
  // user_move never lets an exchange start past ply 498; this guard only
  // keeps the arrays safe should another caller appear.
  if (board.ply >= max_ply) return;
  ++ply_serial_;
  // The plies from here on are written anew: a win recorded there is gone.
  flow.user_won_ply.reset();
  // 1-3.
  set_ply(board.ply + 1);
  update_castle_rights(board);
  BoardArray& layer = board.board_history[static_cast<std::size_t>(board.ply)];
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) layer(r, c) = board.main_board(r, c);
  // 4-5. The bar's change shows the ply just recorded.
  write_ply_record();
  set_history_max(board.ply);
  if (move_history_bar(board.ply)) changed();
}

void Game::write_ply_record() {
  game& record = ply_records[static_cast<std::size_t>(board.ply)];
  record.game_state = board.game_state;
  record.computer_time = caption_number(window.lbl_time_comp);
  record.user_castle1 = board.user_castle[1] != 0;
  record.user_castle2 = board.user_castle[2] != 0;
  record.comp_castle1 = board.comp_castle[1] != 0;
  record.comp_castle2 = board.comp_castle[2] != 0;
}

void Game::restore_ply_record() {
  const game& record = ply_records[static_cast<std::size_t>(board.ply)];
  board.game_state = record.game_state;
  window.lbl_time_comp = number_caption(record.computer_time);
  // Nothing measures the user's time, so every record holds 0 and the label
  // reads "0.00" after any restore.
  window.lbl_time_user = number_caption(record.user_time) + ".00";
  board.user_castle[1] = record.user_castle1 ? yes : no;
  board.user_castle[2] = record.user_castle2 ? yes : no;
  board.comp_castle[1] = record.comp_castle1 ? yes : no;
  board.comp_castle[2] = record.comp_castle2 ? yes : no;
}

void Game::show_history_ply() {
  set_ply(window.scr_history.value);
  const BoardArray& layer = board.board_history[static_cast<std::size_t>(board.ply)];
  copy_board(board.main_board, layer);
  restore_ply_record();
  draw_board();
}

bool Game::move_history_bar(int value) {
  ScrollBar& bar = window.scr_history;
  if (value < bar.min) value = bar.min;
  if (value > bar.max) value = bar.max;
  if (value == bar.value) return false;
  bar.value = value;
  show_history_ply();
  return true;
}

void Game::set_history_value(int value) {
  // The player stepped to another ply: what was announced belongs to the
  // ply left behind.
  if (!move_history_bar(value)) return;
  show_position_status();
  changed();
}

void Game::set_history_max(int max) {
  ScrollBar& bar = window.scr_history;
  bar.max = max < bar.min ? bar.min : max;
  // A scroll bar keeps its value inside its range; the value that moves
  // with a lowered maximum is a change like any other.
  if (bar.value > bar.max) {
    bar.value = bar.max;
    show_history_ply();
  }
}

void Game::mhisgeri_click() {
  if (!window.board_enabled) return;
  command2_click();
}

void Game::mhisileri_click() {
  if (!window.board_enabled) return;
  command3_click();
}

void Game::command2_click() {
  if (!window.board_enabled) return;
  if (window.scr_history.value > window.scr_history.min) set_history_value(window.scr_history.value - 1);
}

void Game::command3_click() {
  if (!window.board_enabled) return;
  if (window.scr_history.value < window.scr_history.max) set_history_value(window.scr_history.value + 1);
}

}  // namespace zelvo
