// SPDX-License-Identifier: GPL-3.0-or-later
// The play on the board: a new game, the pointer over a square and the
// drop, the user's move with its refusals, and the exchange it starts.

#include "game/game.h"
#include "game/refusal_words.h"
#include "game/texts.h"
#include "rules/legality.h"

namespace zelvo {

void Game::reset_for_new_game() {
  // The message list starts again with the greeting, the frames go and the
  // clock starts from 00:00.
  looks_.hide_move_markers();
  g_.view.messages.clear();
  g_.view.selected_message = -1;
  announcer_.announce(0);
  g_.view.computer_from_marker.visible = false;
  g_.view.computer_to_marker.visible = false;
  move_log_.reset_clock();
  g_.flow.user_won_ply.reset();
  setup_new_game();
  // The history bar goes back to 0..0 with the game: left at the old game's
  // range, stepping before the first move would show layers of a game that
  // is gone.
  history_.set_bar_max(0);
  g_.set_ply(0);
  g_.view.computer_seconds = "0";
  g_.view.computer_thinking_ms = 0;
  g_.view.user_seconds = "0";
  announcer_.show_position_status();
  replace_guard_.kept();
}

void Game::setup_new_game() {
  coach_.forget_game();
  history_.start_new_game();
  init_position(g_.board);
  init_square_colours(g_.board);
  looks_.enable_squares();
  looks_.draw_board();
}

void Game::hover_square(int index) {
  if (!g_.view.board_enabled || index < 0 || index > 63) return;
  if (index != g_.flow.drag_source) g_.flow.drag_source = index;
  g_.view.hover_text = hover_piece_name(piece_at(g_.board, index), g_.words);
  changed();
}

void Game::drop_on_square(int index) {
  ViewModel& view = g_.view;
  FlowState& flow = g_.flow;
  BoardState& board = g_.board;
  if (!view.board_enabled || index < 0 || index > 63) return;
  // A drop on the square it started from only steps.
  view.last_drop.clear();
  announcer_.play_step_sound();
  if (index == flow.drag_source) {
    looks_.draw_board();
    changed();
    return;
  }
  flow.drop_target = index;
  view.squares[static_cast<std::size_t>(index)].dropped_on = true;
  const unsigned plies_before = history_.plies_recorded();
  user_move(flow.drag_source, flow.drop_target);
  looks_.draw_board();
  // Only an exchange that was played has squares to frame and list: a
  // refused drop keeps the frames of the last moves, and a turn in which
  // the computer found nothing has no move of its own. The computer's
  // mating move is framed like any other.
  const bool exchanged = history_.plies_recorded() != plies_before;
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
  // The drop is kept by name, and the user's frames follow a played one.
  view.last_drop = square_name(flow.drag_source) + "-" + square_name(flow.drop_target);
  if (exchanged) {
    flow.user_move_from = flow.drag_source;
    flow.user_move_to = flow.drop_target;
  }
  changed();
}

// ---- The pointer and the keys on the board ----

void Game::press_square(int index) {
  if (!g_.view.board_enabled || index < 0 || index > 63) return;
  hints_.mouse_used();
  hints_.press(index);
  changed();
}

void Game::drag_cancelled() {
  hints_.release();
  changed();
}

void Game::click_square(int index) {
  hints_.mouse_used();
  hints_.release();
  picker_.click_square(index);
  changed();
}

void Game::drop_dragged(int index) {
  hints_.mouse_used();
  hints_.release();
  picker_.drop_dragged(index);
  changed();
}

void Game::move_cursor(CursorStep step) {
  hints_.keyboard_used();
  picker_.move_cursor(step);
  changed();
}

void Game::pick_at_cursor() {
  hints_.keyboard_used();
  picker_.pick_at_cursor();
  changed();
}

void Game::cancel_pick() {
  hints_.keyboard_used();
  hints_.release();
  picker_.cancel_pick();
  changed();
}

void Game::type_move_text(std::string_view text) {
  hints_.keyboard_used();
  picker_.type_move_text(text);
  changed();
}

void Game::erase_typed_char() {
  hints_.keyboard_used();
  picker_.erase_typed_char();
  changed();
}

void Game::confirm_typed_move() {
  hints_.keyboard_used();
  picker_.confirm_typed_move();
  changed();
}

void Game::play_a2_a3() {
  if (!g_.view.board_enabled) return;
  user_move(48, 40);
  changed();
}

void Game::user_move(int from_index, int to_index) {
  BoardState& board = g_.board;
  // The game is over: the computer has won.
  if (computer_has_won(board)) {
    announcer_.announce(3);
    announcer_.play_wave(std::string(texts::lost_sound));
    announcer_.add_refusal_reason(explain_user_move(board, from_index, to_index, true));
    return;
  }
  // The user has won: there is no one left to answer a move. The box keeps
  // saying so.
  if (g_.flow.user_won) {
    announcer_.show_position_status();
    announcer_.add_refusal_reason(explain_user_move(board, from_index, to_index, true));
    return;
  }

  // The legality rule, which plays an accepted move on main_board.
  const BoardArray board_before = board.main_board;
  const auto user_castle_before = board.user_castle;
  const MoveVerdict verdict = apply_user_move_rule(board, from_index, to_index, setup_mode());

  if (verdict == MoveVerdict::setup) {
    history_.segments().board_edited();
    looks_.draw_board();
    return;
  }
  if (verdict == MoveVerdict::refused) {
    if (user_in_check(board, board.main_board)) {
      announcer_.announce(2);
      announcer_.play_mci_sound(std::string(texts::refused_sound));
    } else {
      // Nothing goes to the list and nothing sounds, but the player still
      // reads why the piece went back.
      announcer_.show_status(refused_move_status());
    }
    // A refused move leaves the position as it was, so the reason is read
    // from the same position the rule judged.
    announcer_.add_refusal_reason(explain_user_move(board, from_index, to_index, false));
    announcer_.repaint_message_line();
    return;
  }

  // The history ends at ply 500 and an exchange records two plies. A move
  // that would need ply 501 is taken back and refused with a message of its
  // own, so no record past the end is ever read or written.
  if (board.ply + 2 > max_ply) {
    board.main_board = board_before;
    board.user_castle = user_castle_before;
    announcer_.add_message(std::string(g_.words.text(ply_limit_text)));
    announcer_.show_status({std::string(ply_limit_text), StatusKind::end});
    announcer_.play_mci_sound(std::string(texts::refused_sound));
    announcer_.repaint_message_line();
    return;
  }

  looks_.draw_board();
  if (verdict == MoveVerdict::normal) g_.flow.user_moved = true;

  // The exchange: the user's ply, the computer's turn, the computer's ply.
  history_.segments().user_moves_from(board.board_history, board.ply, board_before);
  if (history_.record_ply()) changed();
  coach_.user_moved(board.ply);
  show_computer_turn(board, g_.search, announcer_, computer_turn_);
  if (history_.record_ply()) changed();
  if (g_.flow.user_won) g_.flow.user_won_ply = board.ply;
}

void Game::find_computer_move() {
  BoardState& board = g_.board;
  if (board.ply == 0) return;
  const BoardArray& before = board.board_history[static_cast<std::size_t>(board.ply - 1)];
  copy_board(board.work_board, before);
  const MoveSquares move = computer_move_squares(before, board.main_board);
  g_.flow.comp_move_from = move.from + 1;
  g_.flow.comp_move_to = move.to + 1;
}

}  // namespace zelvo
