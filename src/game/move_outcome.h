// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one move of the user made of the game: the answer of
// Game::play_move, which every way of moving (a drag, a click, the keys, a
// typed move, an imported game, zelvo-cli) goes through.

#include <optional>

#include "records/game_end.h"
#include "rules/refusal.h"

namespace zelvo {

struct MoveOutcome {
  enum class Verdict {
    ignored,   // the board takes no input now, or a square off the board
    stepped,   // dropped where it started: only the step sound
    rearranged,  // set-up mode moved the piece freely
    refused,   // the rules or the game's end refused it; `refusal` says why
    played,    // the user's ply was recorded and the computer had its turn
  };
  Verdict verdict = Verdict::ignored;
  std::optional<Refusal> refusal;  // for a refused move, when a rule refused it
  // The computer's answer: the square its piece left and the one it reached
  // (the king's, for a castling); none when it had no move.
  struct Squares {
    int from = 0, to = 0;
  };
  std::optional<Squares> computer_move;
  bool check = false;         // the computer's answer attacks the user's king
  GameEnd end = GameEnd::none;  // the game as it stands after the move
};

}  // namespace zelvo
