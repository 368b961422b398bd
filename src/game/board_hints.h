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
  void keyboard_used() { shown_.cursor_shown = true; }
  void mouse_used() { shown_.cursor_shown = false; }

  // What the game is doing: whether the board takes input, set-up mode,
  // the end of the game on the position on view (no target shows then),
  // and the square picked without a drag (-1 none).
  struct Situation {
    bool board_enabled = true;
    bool setup_mode = false;
    bool game_over = false;
    int selected = -1;
  };
  // Brings the target marks and the check square up to date with the
  // position, the pick and the press.
  void update(const Situation& now);
  // The marks, for the view model.
  void present(ViewModel& view) const;

 private:
  bool targets_allowed(const Situation& now) const;
  // The view model's fields this part alone writes.
  struct Shown {
    std::array<TargetMark, 64> target_marks{};
    int check_square = -1;
    bool cursor_shown = false;
    bool legal_targets_checked = true;
  };
  Shown shown_;

  GameContext& g_;
  int pressed_ = -1;
  std::unique_ptr<BoardState> scratch_;  // the check test's maps; the state is too big for the stack
};

}  // namespace zelvo
