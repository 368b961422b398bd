// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the board shows besides the pieces to help the player: the squares
// the piece pressed on or picked may go to (as the game's own legality rule
// says, so that no dot promises a refused move), the user's king glowing
// while it is in check, and the cursor square, shown only while the
// keyboard is in use so that it does not sit on the board of a player who
// only uses the mouse.

#include <memory>

#include "game/game_context.h"

namespace zelvo {

class BoardHints {
 public:
  explicit BoardHints(GameContext& game);
  ~BoardHints();

  // The button went down on a square: its piece's targets show until the
  // drop, a click or a drag that ends off the board.
  void press(int index) { pressed_ = index; }
  void release() { pressed_ = -1; }

  // The cursor shows from the first key and hides at the next mouse input.
  void keyboard_used() { g_.view.cursor_shown = true; }
  void mouse_used() { g_.view.cursor_shown = false; }

  // Brings the target marks and the check square up to date with the
  // position, the pick and the press. After the end of the game (on the
  // position on view) no target shows.
  void update(bool game_over);

 private:
  bool targets_allowed(bool game_over) const;

  GameContext& g_;
  int pressed_ = -1;
  std::unique_ptr<BoardState> scratch_;  // the check test's maps; the state is too big for the stack
};

}  // namespace zelvo
