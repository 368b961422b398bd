// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer's whole turn and the game phase it plays in. The turn only
// decides: it reports its progress through a callback and returns what it
// did; showing and sounding it is the game's business.

#include <cstdint>

#include "engine/search.h"
#include "rules/board.h"

namespace zelvo {

// The squares of the computer's move, read from the positions before and
// after it: the last square in scan order (rows 1 to 8, columns 1 to 8)
// that a computer piece left and the last one a computer piece reached,
// as square indexes (0 is a8). A side that found no square is 63, the
// index the game has always fallen back to; `any` tells whether one was.
struct MoveSquares {
  int from = 63;
  int to = 63;
  bool any = false;
};
MoveSquares computer_move_squares(const BoardArray& before, const BoardArray& after);

// What one turn of the computer decided.
struct TurnResult {
  bool played = false;      // a move was put on main_board
  bool fallback = false;    // the deeper search found nothing and the 2-ply search ran
  bool user_won = false;    // no candidate keeps the computer's king: the game is the user's
  bool gave_check = false;  // the user's king is attacked after the move
  bool user_mated = false;  // the user has no move that keeps the king: game_state is now state_user_mated
  MoveSquares move{};       // the move played (nothing when none was)
  double score = 0;         // the value of the move found (best_score)
  std::uint64_t visits = 0;  // visitor calls of this turn, both searches counted
};

// Plays the computer's turn on main_board. Expects main_board to hold the
// position after the user's move and s.ply to count that move; the caller
// records the computer's ply afterwards, whether a move was played or not.
// When no candidate keeps the computer's king, the turn is run once more
// with the 2-ply search, and if that finds nothing either the user has won.
// A far-row pawn left on main_board is promoted, as drawing the board would.
// `progress` (may be empty) hears each search start, its candidates and its
// end, in order.
TurnResult computer_move(BoardState& s, SearchState& ss, const TurnProgressCallback& progress = {});

// The start of a search: the kings of the live position, the phase,
// work_board = main_board, the search reset.
void prepare_search(BoardState& s, SearchState& ss);

// Sets game_state from the ply counter and the pieces of the board; a game
// that is over (computer_has_won) keeps its value.
void update_game_phase(BoardState& s, const BoardArray& board);

}  // namespace zelvo
