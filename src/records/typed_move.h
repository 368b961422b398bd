// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A move typed as text, read against the live position. Two forms:
//   coordinates: "e2e4", "e2-e4", "e7e8v" (always taken);
//   the Turkish notation of the move list: "e4", "exd5", "Af3", "Vxd5",
//   "Kad1", "O-O", "O-O-O", "e8=V".
// Spaces, check and mate marks ("+", "#") and "!"/"?" are ignored; "0-0"
// and ":" are read as "O-O" and "x". Piece letters are the Turkish ones:
// Ş king, V queen, K rook, F bishop, A knight, and S for Ş on keyboards
// without it. The English letters Q, R, B and N are refused rather than
// guessed: K is the king there and the rook here, so a guess could move the
// wrong piece. The game promotes to a queen only, so any other promotion
// letter makes the move illegal.

#include <string>
#include <string_view>

#include "rules/board.h"

namespace zelvo {

struct TypedMove {
  enum class Result {
    ok,               // from and to hold the move
    unreadable,       // not a move in either form
    english_letters,  // a piece letter of English notation
    illegal,          // no piece of the user can make it
    ambiguous,        // more than one can
  };
  Result result = Result::unreadable;
  // Square indexes, set when result is ok, and for an illegal move when the
  // text names one piece and one target, so the refusal can be explained.
  int from = -1;
  int to = -1;
};

// Reads `text` (UTF-8) against the position in `s`, judging legality by the
// rule a drag goes through. With `free_moves` (set-up mode, or a game that is
// over) coordinates are taken without the rule, as a drag would be, and the
// game itself answers the move.
TypedMove read_typed_move(const BoardState& s, std::string_view text, bool free_moves);

// The short Turkish reason shown for a refused text, e.g. "Kural dışı: e2e5".
std::string typed_move_refusal(const TypedMove& move, std::string_view text);

}  // namespace zelvo
