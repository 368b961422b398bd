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
};

// Reads a record of four or six fields. The game's user plays White and
// moves first, so Black to move is refused, as are a side with other than
// one king, a pawn on the first or last rank, and a castling right whose
// king and rook are not on their squares. The en passant field is checked
// and then dropped: the game judges en passant from its own history. On
// failure gives nullopt and a one-line reason in `error`.
std::optional<FenPosition> read_fen(const std::string& text, std::string& error);

}  // namespace zelvo
