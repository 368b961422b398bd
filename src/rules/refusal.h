// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why the legality rule (rules/legality.h) refuses a user's drag, as facts
// a sentence can be made of: which rule, and the square and piece it turns
// on. The answer is worked out from the rule itself, run on a copy of the
// position, so a move is explained as refused exactly when the game refuses
// it; the words are the game's (game/refusal_words.h).

#include "rules/board.h"

namespace zelvo {

enum class RefusalRule {
  allowed,                 // the rule plays it: nothing to explain
  game_over,               // no move is played after the end of the game
  no_piece,                // the start square is empty (square)
  not_your_piece,          // a computer piece on the start square (square, piece)
  own_piece_on_target,     // one of the user's pieces stands there (square, piece)
  cannot_move_that_way,    // the piece never moves like that (piece)
  path_blocked,            // a piece stands in the way (square, piece)
  king_exposed,            // the user's king is attacked after it (square, piece: the attacker)
  castle_rights_lost,      // the king or that rook has moved
  castle_piece_between,    // a square between king and rook is taken (square, piece)
  castle_square_attacked,  // the king stands on, crosses or lands on a reached square (square)
  en_passant_too_late,     // the passed pawn did not arrive with the last move
};

struct Refusal {
  RefusalRule rule = RefusalRule::allowed;
  Code moving = piece::empty;  // the piece on the start square
  int square = -1;             // square index of the square the rule turns on, or -1
  Code piece = piece::empty;   // what stands there
  bool was_in_check = false;   // the king was attacked before the move as well
  friend bool operator==(const Refusal&, const Refusal&) = default;
};

// Why the drag from one square index to another is refused outside set-up
// mode; `game_over` is the game's own gate, which comes before the rule.
// A drag onto its own start square is no move and comes back allowed.
Refusal explain_user_move(const BoardState& s, int from_index, int to_index, bool game_over);

}  // namespace zelvo
