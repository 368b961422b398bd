// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer's whole turn and the game phase it plays in.

#include "engine/search.h"
#include "engine/turn_host.h"
#include "rules/board.h"

namespace zelvo {

// Plays the computer's turn on main_board. Expects main_board to hold the
// position after the user's move and s.ply to count that move; the caller
// records the computer's ply afterwards, whether a move was played or not.
// When no candidate keeps the computer's king, the turn is run once more
// with the 2-ply search, and if that finds nothing either the user has won.
// ss.last_turn tells how the turn ended.
void computer_move(BoardState& s, SearchState& ss, TurnHost& host);

// The start of a turn: progress 0, the kings of the live position, the
// phase, work_board = main_board, the search reset, "Düşünüyor...".
void prepare_search(BoardState& s, SearchState& ss, TurnHost& host);

// Sets game_state from the ply counter and the pieces of the board; a game
// that is over (9 or 10) keeps its value.
void update_game_phase(BoardState& s, const BoardArray& board);

// Seconds to the nearest whole number, an exact half to the even neighbour,
// whatever the rounding mode of the machine.
double round_half_even(double seconds);

}  // namespace zelvo
