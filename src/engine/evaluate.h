// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two static scorers of the computer player.
//
// evaluate scores a board from the computer's side (its pieces are
// positive): the material of the 64 squares plus small positional terms
// chosen by the game phase. material_sum is the material alone. With both
// kings on the board the material is about 5000, and nothing positional
// comes near that, so a score below 0 means the computer's king is gone.

#include <cstdint>

#include "rules/board.h"

namespace zelvo {

// The score of a board in the given phase. The king squares are those last
// stored by locate_kings and are not checked against the board: during a
// turn they describe the live position or the candidate last examined by
// king_box_test. Every sum is a double and is taken in a fixed order, so the
// same board always gets the very same number.
double evaluate(const BoardArray& board, std::int16_t game_state, const KingSquares& kings);

// The same, reading the phase and the king squares of the game.
inline double evaluate(const BoardState& s, const BoardArray& board) {
  return evaluate(board, s.game_state, s.kings);
}

// The sum of the codes of the 64 inner cells. Every code is a whole number
// and the sum stays far below 2^53, so the integer sum is the double sum.
int material_total(const BoardArray& board);
inline double material_sum(const BoardArray& board) { return material_total(board); }

}  // namespace zelvo
