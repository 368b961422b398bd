// SPDX-License-Identifier: GPL-3.0-or-later
// A new game, the drop on a square, the user's move with its refusals and
// the exchange it starts, and the squares of the computer's answer.

#include "game/game.h"
#include "rules/legality.h"
#include "game/texts.h"

namespace zelvo {

void Game::Basla() {
  // 1-5.
  hide_move_markers();
  window.List1.clear();
  window.list1_selected = -1;
  announce(0);
  window.KareKaynak.visible = false;
  window.KareHedef.visible = false;
  reset_clock();
  // 6.
  flow.user_won_ply.reset();
  setup_new_game();
  // The history bar goes back to 0..0 with the game: left at the old game's
  // range, stepping before the first move would show layers of a game that
  // is gone.
  set_history_max(0);
  // 7.
  set_ply(0);
  window.lbl_time_comp = "0";
  window.lbl_time_user = "0";
  show_position_status();
}

void Game::setup_new_game() {
  init_game_records();
  init_position(board);
  init_square_colours(board);
  enable_squares();
  draw_board();
}

void Game::init_game_records() {
  search.search_depth = settings.level == 2 ? 2 : settings.level == 0 ? 0 : 1;
  ply_records.fill(game{});
  // The record of ply 0 carries the start's castling rights, so that
  // stepping back to the start gives them back instead of taking them away.
  game& start = ply_records[0];
  start.comp_castle1 = start.comp_castle2 = true;
  start.user_castle1 = start.user_castle2 = true;
  board.user_castle = {no, yes, yes};
  board.comp_castle = {no, yes, yes};
  board.game_state = 0;
}

void Game::enable_squares() {
  for (auto& square : window.c) square.enabled = true;
}

void Game::mouse_move(int index) {
  if (!window.board_enabled || index < 0 || index > 63) return;
  if (index != flow.drag_source) flow.drag_source = index;
  window.Tismi = hover_piece_name(piece_at(board, index));
  changed();
}

void Game::drop(int index) {
  if (!window.board_enabled || index < 0 || index > 63) return;
  // 1-3.
  window.Label1.clear();
  play_step_sound();
  if (index == flow.drag_source) {
    draw_board();
    changed();
    return;
  }
  // 4-7.
  flow.drop_target = index;
  window.c[static_cast<std::size_t>(index)].mouse_icon_arrow = true;
  const unsigned plies_before = ply_serial_;
  user_move(flow.drag_source, flow.drop_target);
  draw_board();
  // 8. Only an exchange that was played has squares to frame and list: a
  // refused drop keeps the frames of the last moves, and a turn in which
  // the computer found nothing has no move of its own. The computer's
  // mating move is framed like any other.
  const bool exchanged = ply_serial_ != plies_before;
  if (exchanged && !flow.user_won && !setup_mode()) {
    find_computer_move();
    if (board.ply >= 1) {
      // A new exchange for the move list. The user's piece is named from
      // the position before the computer's answer: read after it, a piece
      // the computer captured on that square would be named instead.
      ++flow.exchange_serial;
      const BoardArray& before = board.board_history[static_cast<std::size_t>(board.ply - 1)];
      flow.exchange_white_code = before(index_row(flow.drop_target), index_col(flow.drop_target));
    }
  }
  // 9-10.
  window.Label1 = square_name(flow.drag_source) + "-" + square_name(flow.drop_target);
  if (exchanged) {
    flow.user_move_from = flow.drag_source;
    flow.user_move_to = flow.drop_target;
  }
  changed();
}

void Game::command1_click() {
  if (!window.board_enabled) return;
  user_move(48, 40);
  changed();
}

void Game::user_move(int from_index, int to_index) {
  // 1. Game over.
  if (computer_has_won(board)) {
    announce(3);
    play_wave(std::string(texts::lost_sound));
    return;
  }
  // The user has won: there is no one left to answer a move. The box keeps
  // saying so.
  if (flow.user_won) {
    show_position_status();
    return;
  }

  // 2-8: the legality rule, which plays an accepted move on main_board.
  const BoardArray board_before = board.main_board;
  const auto user_castle_before = board.user_castle;
  const MoveVerdict verdict = apply_user_move_rule(board, from_index, to_index, setup_mode());

  if (verdict == MoveVerdict::setup) {
    draw_board();
    return;
  }
  if (verdict == MoveVerdict::refused) {
    if (user_in_check(board, board.main_board) == yes) {
      announce(2);
      play_mci_sound(std::string(texts::refused_sound));
    } else {
      // Nothing goes to the list and nothing sounds, but the player still
      // reads why the piece went back.
      show_status(refused_move_status());
    }
    repaint_message_line();
    return;
  }

  // The history ends at ply 500 and an exchange records two plies. A move
  // that would need ply 501 is taken back and refused with a message of its
  // own, so no record past the end is ever read or written.
  if (board.ply + 2 > max_ply) {
    board.main_board = board_before;
    board.user_castle = user_castle_before;
    add_message(std::string(ply_limit_text));
    show_status({std::string(ply_limit_text), StatusKind::end});
    play_mci_sound(std::string(texts::refused_sound));
    repaint_message_line();
    return;
  }

  draw_board();
  if (verdict == MoveVerdict::normal) flow.user_moved = true;

  // 9. The exchange.
  record_ply();
  show_computer_turn(board, search, *this, computer_turn);
  record_ply();
  if (flow.user_won) flow.user_won_ply = board.ply;
}

void Game::find_computer_move() {
  if (board.ply == 0) return;
  const BoardArray& before = board.board_history[static_cast<std::size_t>(board.ply - 1)];
  copy_board(board.work_board, before);
  const MoveSquares move = computer_move_squares(before, board.main_board);
  flow.comp_move_from = move.from + 1;
  flow.comp_move_to = move.to + 1;
}

}  // namespace zelvo
