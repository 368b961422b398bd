// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Positions as FEN records, the one-line form other chess programs read:
// written for any ply of the history, and read to start a game from a
// position given by another program.

#include <optional>
#include <string>
#include <vector>

#include "records/ply_moves.h"

namespace zelvo {

// The placement field of a board: rank 8 first, the user's pieces in
// capitals.
std::string fen_placement(const BoardArray& board);

// The record of ply `ply` (0..500) of a history: the layer's pieces, the
// side to move after that ply, the castling rights of its record (as far as
// king and rooks still stand), the square behind a pawn that has just made
// a double step, the plies since the last capture or pawn move (counted
// back to the start of the history or of its segment) and the move number
// (1 + the computer's plies so far).
std::string fen_of_ply(const BoardHistory& history, const PlyRecords& records, int ply);

// The same for a given side to move and move number; `plies` as ply_moves
// gives them, up to `ply` at least.
std::string fen_of_position(const BoardHistory& history, const PlyRecords& records, const std::vector<PlyMove>& plies,
                            int ply, Side to_move, int number);

// A board rearranged in set-up mode with the user to move: the castling
// rights of `record` as far as king and rooks still stand for them, no en
// passant, no quiet plies counted.
std::string fen_of_edited_board(const BoardArray& board, const PlyRecord& record, int number);

// A position read from a FEN record, as the game can start from it.
struct FenPosition {
  BoardArray board{};  // frame included
  CastlingRights castling{};
  Side to_move = Side::user;
  int en_passant_col = 0;  // 1..8: the file of the en passant square, 0 for none
  int quiet = 0;           // plies since the last capture or pawn move
  int number = 1;          // the move number
};

enum class FenSides {
  white_only,  // a game the player starts: White to move
  either,      // a recorded game, which may go on with Black's move
};

// Reads a record of four or six fields. The game's user plays White and
// moves first, so Black to move is refused (unless `sides` allows it), as
// are a side with other than one king, a pawn on the first or last rank, a
// castling right whose king and rook are not on their squares, and an en
// passant square without the pawn that has just passed it. On failure
// gives nullopt and a one-line reason in `error`.
std::optional<FenPosition> read_fen(const std::string& text, std::string& error,
                                    FenSides sides = FenSides::white_only);

// The first plies of a game that starts at `pos`, written into `history`
// and `records` (the counters in record 0); gives the ply on which play
// goes on. The game judges en passant from its own history and knows whose
// move it is from the plies, so a position with an en passant square, or
// with Black to move, is reached over plies of its own: an empty board
// (ply 0), the position set up (ply 1, before Black's double step when
// there was one) and that step (ply 2).
int start_history_at(const FenPosition& pos, BoardHistory& history, PlyRecords& records);

}  // namespace zelvo
