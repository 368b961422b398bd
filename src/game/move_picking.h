// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving without a drag. A click on one of the user's pieces picks it and a
// click on another square plays the move from it; the arrow keys move a
// cursor square, and Space or Enter pick and play in the same way; a move
// can also be typed (records/typed_move.h). Every way ends in Game::play_move,
// as a drag does, so the rules, sounds and messages are exactly those of a
// drag. In set-up mode any square can be picked, as any square can be
// dragged there.
//
// The cursor, the picked square, the typed text and a sentence for screen
// readers about what each move did are kept in the ViewModel: the window
// draws and reports them, and the tests read them.

#include <string>
#include <string_view>

#include "game/game_context.h"
#include "game/move_outcome.h"
#include "game/view_model.h"
#include "language/words.h"
#include "rules/board.h"

namespace zelvo {

class Game;
class PlyHistory;

// The cursor's moves: one square, or to an edge of the board as the user
// sees it (White at the bottom).
enum class CursorStep { left, right, up, down, row_start, row_end, top, bottom };

class MovePicker {
 public:
  MovePicker(Game& game, GameContext& context, const PlyHistory& history)
      : game_(game), g_(context), history_(history) {}

  // A press and release of the button on one square: the cursor goes there
  // and the square is picked or played to as by pick_at_cursor.
  void click_square(int index);
  void move_cursor(CursorStep step);
  // The cursor straight onto a square, without picking anything.
  void place_cursor(int index);
  // Space or Enter: picks the piece under the cursor, or plays the picked
  // piece to the cursor square; on the picked square itself it lets go.
  void pick_at_cursor();
  // Escape: clears the typed text if there is any, otherwise the pick.
  void cancel_pick();
  // The move from -> to, then the sentence about what it did.
  void play_picked(int from, int to);
  // The note of a refused typed move gives way to whatever the box says next.
  void forget_note() { shown_.typed_note.clear(); }

  // The view model's fields this part alone writes: the cursor square the
  // keys move, the square picked as a move's source (-1 none), the text
  // typed so far, why the last typed move was refused, and the last
  // sentence for screen readers with its serial number.
  struct Shown {
    int cursor = 52;  // e2
    int selected = -1;
    std::string typed_move;
    std::string typed_note;
    std::string spoken;
    unsigned spoken_serial = 0;
  };
  void present(ViewModel& view) const;
  int selected() const { return shown_.selected; }

  // The typed move: characters are added as typed, Backspace takes the last
  // one back, Enter reads and plays it or shows why not.
  void type_move_text(std::string_view text);
  void erase_typed_char();
  void confirm_typed_move();

 private:
  // What one attempt made of the game, for the sentence a screen reader says.
  struct Before {
    std::size_t messages;
  };
  bool game_over() const;
  bool pickable(int index) const;
  std::string picked_sentence(int index) const;
  std::string computer_move_sentence(const MoveOutcome& outcome) const;
  void speak_result(const Before& before, int from, int to, const MoveOutcome& outcome);

  Game& game_;
  GameContext& g_;
  const PlyHistory& history_;
  Shown shown_;
};

// A square as a screen reader says it: "e2, Beyaz Piyon", "e5, boş"; in
// English "e2, White Pawn", "e5, empty". The window passes Game::words().
std::string square_speech(const BoardState& s, int index, const Words& words = Words{});
// What the message line shows: the text being typed, or the reason the last
// one was refused, or else the game's own message.
std::string message_line_text(const ViewModel& w, const Words& words = Words{});

}  // namespace zelvo
