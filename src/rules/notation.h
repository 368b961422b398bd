// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Algebraic notation for the moves of the ply history.
//
// The history keeps positions, not moves: the move of ply k is whatever
// joins layer k - 1 to layer k. move_notation finds that move among the
// moves of the side that made it and writes it in short algebraic notation.
// Check and mate marks follow the game's own rules: a king is in check when
// an enemy piece can move onto its square, and it is mated when it is in
// check and no move of its side (by the game's generators: no en passant,
// and for the user no castling) leaves it unattacked. A side without such a
// move whose king is not in check has lost here too, but gets no mark:
// standard chess would call that stalemate, so the writers of game records
// say it in words instead.
//
// The file also holds a small standard-chess view of a position (legal
// moves by the usual rules) for the record writers, which must know where
// the game's rules and the usual ones part.

#include <optional>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/movegen.h"

namespace zelvo {

// The letters that name the pieces in notation, chosen by the caller (the
// interface's language for what the player reads, English for PGN). Plain
// data: the rules know no language.
struct PieceLetters {
  const char* king;
  const char* queen;
  const char* rook;
  const char* bishop;
  const char* knight;

  static const PieceLetters turkish;  // Ş şah, V vezir, K kale, F fil, A at
  static const PieceLetters english;  // K, Q, R, B, N
};
inline constexpr PieceLetters PieceLetters::turkish{"\xC5\x9E", "V", "K", "F", "A"};
inline constexpr PieceLetters PieceLetters::english{"K", "Q", "R", "B", "N"};

// The castling rights standing before a move (a ply record's rights after
// the previous ply).
struct CastlingRights {
  bool user_king_side = false;
  bool user_queen_side = false;
  bool comp_king_side = false;
  bool comp_queen_side = false;
  friend bool operator==(const CastlingRights&, const CastlingRights&) = default;
};

// What the board alone does not tell about the position before a move.
//   mover             the side whose move joins the two positions
//   castling          rights before the move
//   en_passant_col    1..8: the column of an enemy pawn that has just made
//                     a double step (see en_passant_column), 0 for none
struct MoveContext {
  Side mover = Side::user;
  CastlingRights castling{};
  int en_passant_col = 0;
};

enum class MoveKind { normal, castle_king_side, castle_queen_side, en_passant };

// A move found between two positions. Squares are (column, row), 1..8; a
// castling is given by its king's squares.
struct JoiningMove {
  int from_col = 0, from_row = 0, to_col = 0, to_row = 0;
  MoveKind kind = MoveKind::normal;
  Code moved = piece::empty;     // the piece's code before the move
  Code captured = piece::empty;  // the captured piece's code, the pawn for en passant
  bool promotion = false;
  bool legal_in_standard_chess = false;
};

// The move of ctx.mover that turns `before` into `after` (a pawn reaching
// its far row may stand there as a pawn or as the queen it becomes); nullopt
// when no single move does, as after a set-up edit.
std::optional<JoiningMove> joining_move(const BoardArray& before, const BoardArray& after,
                                        const MoveContext& ctx);

// The move joining the two positions in short algebraic notation ("e4",
// "Nbd2", "exd6", "e8=Q+", "O-O-O#"; in Turkish letters "Abd2", "e8=V+");
// nullopt when no single move joins them.
std::optional<std::string> move_notation(const BoardArray& before, const BoardArray& after,
                                         const MoveContext& ctx, PieceLetters letters);

// The move in coordinates, from and to square ("d2f2", "e1g1"), with "q"
// added for a promotion ("e7e8q").
std::string coordinate_text(const JoiningMove& move);

// "e4" for (5, 4).
std::string square_name(int col, int row);

// The column of a pawn of `side` that went from its start row two rows
// forward between `two_back` and `one_back`; 0 when none did.
int en_passant_column(const BoardArray& two_back, const BoardArray& one_back, Side side);

// True when a piece of `by` could move onto (col, row) of the board. The
// game's own attack test, which for an occupied square is also the usual
// one; for an empty square a pawn counts on both diagonals ahead of it.
bool square_attacked(const BoardArray& board, Side by, int col, int row);

// True when `side` has a king on the board and it is attacked.
bool king_attacked(const BoardArray& board, Side side);

// The game's rule for the end of a game: does `side` have a move that leaves
// its king unattacked? The user's moves are those of the game's mate test
// (no castling, no en passant), the computer's those of its search (with its
// castling when `castling` allows it and no user piece can move to the
// king's squares).
bool has_move_keeping_king(const BoardArray& board, Side side, const CastlingRights& castling);

// The position after `move` (castling and en passant included, a promotion
// to a queen).
BoardArray position_after(const BoardArray& before, const JoiningMove& move);

// Every legal move of ctx.mover by the usual rules of chess, promotions to a
// queen only (the only piece the game knows).
// With a square (to_col, to_row) only the moves that end there (a castling
// by its king's square) are judged and given: a reader looking for one
// written move need not judge them all.
std::vector<JoiningMove> standard_legal_moves(const BoardArray& board, const MoveContext& ctx, int to_col = 0,
                                              int to_row = 0);

}  // namespace zelvo
