// SPDX-License-Identifier: GPL-3.0-or-later
// The play on the board: a new game, the pointer over a square, and the
// user's move with its refusals and the exchange it starts.

#include "game/game.h"
#include "game/refusal_words.h"
#include "game/texts.h"
#include "rules/legality.h"

namespace zelvo {

void Game::reset_for_new_game() {
  // The message list starts again with the greeting, the frames go and the
  // clock starts from 00:00.
  frames_.hide();
  announcer_.clear_messages();
  announcer_.announce(Announcement::started);
  setup_new_game();
  clock_.restart();
  // The history bar goes back to 0..0 with the game: left at the old game's
  // range, stepping before the first move would show layers of a game that
  // is gone.
  history_.set_bar_max(0);
  history_.set_ply(0);
  show_position_status();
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
  if (!shown_.board_enabled || index < 0 || index > 63) return;
  hovered_ = index;
  shown_.hover_text = hover_piece_name(piece_at(g_.board, index), g_.words);
  // Only the name under the pointer changed: the rest of the window stays.
  if (g_.window) g_.window->hover_changed();
}

MoveOutcome Game::play_move(int from, int to) {
  Shown& view = shown_;
  if (!view.board_enabled || from < 0 || from > 63 || to < 0 || to > 63) return {};
  view.last_drop.clear();
  announcer_.play_step_sound();
  // A drop on the square it started from only steps.
  if (from == to) {
    looks_.draw_board();
    changed();
    return {MoveOutcome::Verdict::stepped};
  }
  looks_.mark_dropped(to);
  MoveOutcome outcome = user_move(from, to);
  looks_.draw_board();
  // An exchange played outside set-up mode goes to the message list.
  if (outcome.verdict == MoveOutcome::Verdict::played && outcome.computer_move && !setup_mode()) {
    // The user's piece is named from the position before the computer's
    // answer: read after it, a piece the computer captured on that square
    // would be named instead.
    const BoardArray& before = g_.board.board_history[static_cast<std::size_t>(g_.board.ply - 1)];
    move_log_.exchange_played({from, to, outcome.computer_move->from, outcome.computer_move->to,
                               before(index_row(to), index_col(to))});
  }
  // The drop is kept by name.
  view.last_drop = square_name(from) + "-" + square_name(to);
  outcome.end = game_end();
  changed();
  return outcome;
}

// ---- The pointer and the keys on the board ----

void Game::press_square(int index) {
  if (!shown_.board_enabled || index < 0 || index > 63) return;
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

void Game::drop_dragged(int from, int to) {
  hints_.mouse_used();
  hints_.release();
  picker_.play_picked(from, to);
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
  if (!shown_.board_enabled) return;
  user_move(48, 40);
  changed();
}

MoveOutcome Game::user_move(int from_index, int to_index) {
  using Verdict = MoveOutcome::Verdict;
  BoardState& board = g_.board;
  MoveOutcome outcome;
  // The game is over: the computer has won.
  if (computer_has_won(board)) {
    announcer_.announce(Announcement::computer_won);
    announcer_.play_wave(std::string(texts::lost_sound));
    outcome.refusal = explain_user_move(board, from_index, to_index, true);
    announcer_.add_refusal_reason(*outcome.refusal);
    outcome.verdict = Verdict::refused;
    return outcome;
  }
  // The user has won: there is no one left to answer a move. The box keeps
  // saying so.
  if (user_has_won()) {
    show_position_status();
    outcome.refusal = explain_user_move(board, from_index, to_index, true);
    announcer_.add_refusal_reason(*outcome.refusal);
    outcome.verdict = Verdict::refused;
    return outcome;
  }

  // The legality rule, which plays an accepted move on main_board.
  const BoardArray board_before = board.main_board;
  const auto user_castle_before = board.user_castle;
  const MoveVerdict verdict = apply_user_move_rule(board, from_index, to_index, setup_mode());

  if (verdict == MoveVerdict::setup) {
    history_.segments().board_edited();
    promote_far_row_pawns(board.main_board);
    looks_.draw_board();
    outcome.verdict = Verdict::rearranged;
    return outcome;
  }
  if (verdict == MoveVerdict::refused) {
    if (user_in_check(board, board.main_board)) {
      announcer_.announce(Announcement::king_in_danger);
      announcer_.play_mci_sound(std::string(texts::refused_sound));
    } else {
      // Nothing goes to the list and nothing sounds, but the player still
      // reads why the piece went back.
      announcer_.show_status(refused_move_status());
    }
    // A refused move leaves the position as it was, so the reason is read
    // from the same position the rule judged.
    outcome.refusal = explain_user_move(board, from_index, to_index, false);
    announcer_.add_refusal_reason(*outcome.refusal);
    announcer_.repaint_message_line();
    outcome.verdict = Verdict::refused;
    return outcome;
  }

  // The history ends at ply 500 and an exchange records two plies. A move
  // that would need ply 501 is taken back and refused with a message of its
  // own, so no record past the end is ever read or written.
  if (history_full_after(board.ply)) {
    board.main_board = board_before;
    board.user_castle = user_castle_before;
    announcer_.add_message(std::string(g_.words.text(ply_limit_text)));
    announcer_.show_status({std::string(ply_limit_text), StatusKind::end});
    announcer_.play_mci_sound(std::string(texts::refused_sound));
    announcer_.repaint_message_line();
    outcome.verdict = Verdict::refused;
    outcome.end = GameEnd::ply_limit;
    return outcome;
  }

  promote_far_row_pawns(board.main_board);
  looks_.draw_board();
  // Castling and en passant are moves like any other, but the message list
  // has only ever counted an ordinary move as the user's first.
  if (verdict == MoveVerdict::normal) move_log_.user_moved();
  outcome.verdict = Verdict::played;

  // The exchange: the user's ply, the computer's turn, the computer's ply.
  history_.segments().user_moves_from(board.board_history, board.ply, board_before);
  if (history_.record_ply()) changed();
  coach_.user_moved(board.ply);
  const bool answer_expected = answer_check_ ? answer_check_(board) : true;
  const TurnResult turn = show_computer_turn(board, g_.search, announcer_, computer_turn_, answer_expected);
  if (history_.record_ply()) changed();
  if (turn.played) outcome.computer_move = MoveOutcome::Squares{turn.move.from, turn.move.to};
  outcome.check = turn.gave_check;
  // A finished game's clock stands still.
  if (game_end() != GameEnd::none) clock_.set_running(false);
  return outcome;
}

}  // namespace zelvo
