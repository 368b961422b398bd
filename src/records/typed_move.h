// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A move typed as text, read against the live position. Two forms:
//   coordinates: "e2e4", "e2-e4", "e7e8v", "e7e8q" (always taken);
//   the notation of the move list in the interface's language: in Turkish
//   "e4", "exd5", "Af3", "Vxd5", "Kad1", "O-O", "O-O-O", "e8=V"; in English
//   the usual SAN, "Nf3", "Qxd5", "Rad1", "bxc3", "e8=Q".
// Spaces, check and mate marks ("+", "#") and "!"/"?" are ignored; "0-0"
// and ":" are read as "O-O" and "x". Turkish piece letters: Ş king, V
// queen, K rook, F bishop, A knight, and S for Ş on keyboards without it;
// English ones: K king, Q queen, R rook, B bishop, N knight, also in lower
// case where the letter is no file (k, q, r, n: "b" is always the b-file).
// The letters of the other language are refused rather than guessed: K is
// the king in English and the rook in Turkish, so a guess could move the
// wrong piece. The game promotes to a queen only, so any other promotion
// letter makes the move illegal.

#include <string>
#include <string_view>

#include "language/words.h"
#include "rules/board.h"

namespace zelvo {

struct TypedMove {
  enum class Result {
    ok,               // from and to hold the move
    unreadable,       // not a move in either form
    other_letters,    // a piece letter of the other language's notation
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
// rule a drag goes through; piece letters are those of `language`. With
// `free_moves` (set-up mode, or a game that is over) coordinates are taken
// without the rule, as a drag would be, and the game itself answers the move.
TypedMove read_typed_move(const BoardState& s, std::string_view text, bool free_moves, Language language);

// The short reason shown for a refused text, e.g. "Kural dışı: e2e5"
// ("Illegal: e2e5"); empty for a move that was read.
std::string typed_move_refusal(const TypedMove& move, std::string_view text, const Words& words);

}  // namespace zelvo
