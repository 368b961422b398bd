// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ply_history.h"

#include "rules/legality.h"

namespace zelvo {

void PlyHistory::start_new_game() {
  const std::int16_t level = g_.settings.level;
  g_.search.level = level == 2 ? Level::hard : level == 0 ? Level::very_easy : Level::easy;
  records_.fill(PlyRecord{});
  segments_.clear();
  // The record of ply 0 carries the start's castling rights, so that
  // stepping back to the start gives them back instead of taking them away.
  PlyRecord& start = records_[0];
  start.comp_castle1 = start.comp_castle2 = true;
  start.user_castle1 = start.user_castle2 = true;
  g_.board.user_castle = {false, true, true};
  g_.board.comp_castle = {false, true, true};
  g_.board.game_state = state_new_game;
}

bool PlyHistory::record_ply() {
  BoardState& board = g_.board;
  // A drop never lets an exchange start past ply 498; this guard only keeps
  // the arrays safe should another caller appear.
  if (board.ply >= max_ply) return false;
  ++serial_;
  set_ply(board.ply + 1);
  update_castle_rights(board);
  BoardArray& layer = board.board_history[static_cast<std::size_t>(board.ply)];
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) layer(r, c) = board.main_board(r, c);
  write_record();
  set_bar_max(board.ply);
  return move_bar(board.ply);
}

void PlyHistory::write_record() {
  const BoardState& board = g_.board;
  PlyRecord& record = records_[static_cast<std::size_t>(board.ply)];
  record.game_state = board.game_state;
  record.computer_time = clock_.computer_seconds();
  record.user_castle1 = board.user_castle[1] != 0;
  record.user_castle2 = board.user_castle[2] != 0;
  record.comp_castle1 = board.comp_castle[1] != 0;
  record.comp_castle2 = board.comp_castle[2] != 0;
}

void PlyHistory::restore_record() {
  BoardState& board = g_.board;
  const PlyRecord& record = records_[static_cast<std::size_t>(board.ply)];
  board.game_state = record.game_state;
  clock_.set_computer_seconds(record.computer_time);
  board.user_castle[1] = record.user_castle1;
  board.user_castle[2] = record.user_castle2;
  board.comp_castle[1] = record.comp_castle1;
  board.comp_castle[2] = record.comp_castle2;
}

void PlyHistory::show_bar_ply() {
  set_ply(bar_.value);
  const BoardArray& layer = g_.board.board_history[static_cast<std::size_t>(g_.board.ply)];
  copy_board(g_.board.main_board, layer);
  // A far-row pawn of a file's layer is a queen on the board, as after any
  // ply; the layer itself stays as the file has it.
  promote_far_row_pawns(g_.board.main_board);
  segments_.board_replaced();
  restore_record();
  looks_.draw_board();
}

bool PlyHistory::move_bar(int value) {
  ScrollBar& bar = bar_;
  if (value < bar.min) value = bar.min;
  if (value > bar.max) value = bar.max;
  if (value == bar.value) return false;
  bar.value = value;
  show_bar_ply();
  return true;
}

void PlyHistory::set_bar_max(int max) {
  ScrollBar& bar = bar_;
  bar.max = max < bar.min ? bar.min : max;
  // A scroll bar keeps its value inside its range; the value that moves
  // with a lowered maximum is a change like any other.
  if (bar.value > bar.max) {
    bar.value = bar.max;
    show_bar_ply();
  }
}

void PlyHistory::install_records(const std::vector<PlyRecord>& records, int n) {
  for (int p = 0; p <= n; ++p) {
    const auto i = static_cast<std::size_t>(p);
    PlyRecord& record = records_[i];
    record.game_state = records[i].game_state;
    record.comp_castle1 = records[i].comp_castle1;
    record.comp_castle2 = records[i].comp_castle2;
    record.user_castle1 = records[i].user_castle1;
    record.user_castle2 = records[i].user_castle2;
  }
  records_[0].start_number = records.empty() ? 1 : records[0].start_number;
  records_[0].start_quiet = records.empty() ? 0 : records[0].start_quiet;
}

}  // namespace zelvo
