// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules beyond a single piece's reach: check, the user's castling and
// en passant, castling rights, the legality of a dragged move and the test
// for a user without a safe move. Only the user's moves are judged here; the
// computer's come from its search.
//
// These are the game's own rules, kept as they always were: the attack test
// uses the move map (a pawn marks a diagonal only when it can capture
// there), castling is judged on that map, en passant looks two layers back
// in the history, and a stalemated user has lost.

#include "rules/board.h"
#include "rules/movegen.h"

namespace zelvo {

// True when a computer piece can move onto the user's king on that board.
// Overwrites target_mask and the king squares.
bool user_in_check(BoardState& s, BoardArray& board);

// Whether a computer piece could move onto (c, r) if a user piece stood
// there: the reach map user_in_check reads, worked backwards from the one
// square (a pawn from the row above, diagonally; a slider along empty
// squares). Reads the board only.
bool comp_reaches_square(const BoardArray& board, int c, int r);

// True when (fc,fr)->(tc,tr) is an allowed castling of the user; it has then
// been played on main_board and both user castling rights are gone.
bool try_user_castle(BoardState& s, int fc, int tc, int fr, int tr);

// True when the move is an en passant capture by a user pawn. Changes nothing.
bool en_passant_ok(const BoardState& s, int fc, int fr, int tc, int tr, int source_index);

void update_castle_rights(BoardState& s);

// On work_board (holding the live position): whether some user move leaves
// the user's king unattacked. Checkmate and stalemate are one: a user
// without a safe move has lost. Every trial move is taken back.
bool user_has_safe_move(BoardState& s);

// The mate test's visitor: plays (fc,fr)->(tc,tr) on work_board (a pawn that
// reaches row 8 as a queen), sets escape_flag to false when the user's king is
// then unattacked, and takes the move back.
void try_user_escape(BoardState& s, bool& escape_flag, int tc, int tr, int fc, int fr);

// The user's generator bound to try_user_escape.
inline void gen_user_escapes(BoardState& s, BoardArray& board, int c, int r, bool& escape_flag) {
  piece_moves<Side::user>(board, c, r, [&s, &escape_flag](int tc, int tr, int fc, int fr) {
    try_user_escape(s, escape_flag, tc, tr, fc, fr);
  });
}

// What the legality rule made of a drag from one square index to another.
enum class MoveVerdict {
  castle,      // played on main_board
  en_passant,  // played on main_board, the passed pawn removed
  normal,      // played on main_board
  setup,       // set-up mode: moved without any rule, nothing else follows
  refused,     // main_board unchanged
};

// The legality rule for a user's drag, in its fixed order: castling, the
// trial move, en passant, the reach of the piece with the king's safety, and
// in set-up mode a free move. Plays an accepted move on main_board, without
// promotion (drawing the board promotes). The game-over gate is the
// caller's.
MoveVerdict apply_user_move_rule(BoardState& s, int from_index, int to_index, bool setup_mode);

}  // namespace zelvo
