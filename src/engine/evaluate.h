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

// A user king left alone against a computer queen or rook: a won game that
// the search alone cannot finish, since every line keeps the same material
// and its choice falls to the order of the candidates. (Other computer
// pieces may be on the board too.)
bool lone_king_ending(const BoardArray& board);

// What mating that king needs, from the computer's side: the room of the
// user's king (the squares it could walk to without stepping where a
// computer piece reaches) small, the king itself far from the middle
// (corners best), and the two kings close together. The range is below a
// rook, so no line gives up a piece for it. 0 when a king is missing.
double lone_king_terms(const BoardArray& board);

// Its two parts, the room of the user's king on (col, row), and what the
// two kings' squares add.
double lone_king_room_terms(const BoardArray& board, int user_col, int user_row);
double lone_king_place_terms(int user_col, int user_row, int comp_col, int comp_row);

}  // namespace zelvo
