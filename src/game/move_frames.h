// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gold and blue frames of the last moves, read from the history for the
// position on view: the user's and the computer's move among the two plies
// that led to it. At the game's last ply they show as the play leaves them
// (gone while the computer thinks and after a new game or a load); on an
// earlier ply, the moves that led there, none at ply 0.

#include "game/game_context.h"
#include "game/looks.h"

namespace zelvo {

class PlyHistory;

class MoveFrames {
 public:
  MoveFrames(GameContext& game, const PlyHistory& history, const Looks& looks)
      : g_(game), history_(history), looks_(looks) {}

  // Puts the four frames where the history on view says.
  void place();
  // The frames of the game's last moves go while the computer thinks and
  // with a new game or a load, and come back with its answer.
  void hide() { framed_ = false; }
  void show() { framed_ = true; }
  // The four frames, for the view model.
  void present(ViewModel& view) const;

 private:
  GameContext& g_;
  const PlyHistory& history_;
  const Looks& looks_;
  bool framed_ = false;
  Marker user_from_{}, user_to_{}, computer_from_{}, computer_to_{};
};

}  // namespace zelvo
