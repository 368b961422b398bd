// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where one of the user's pieces may go: every square the user's legality
// rule (legality.h) accepts a drag to, found by asking that very rule, so
// that a square listed is a square a drop plays. A castling is listed on
// the king's target square, an en passant capture on the square the pawn
// reaches.

#include <vector>

#include "rules/board.h"

namespace zelvo {

struct LegalTarget {
  int square = 0;        // square index, 0 is a8
  bool capture = false;  // takes a piece (en passant included)
  friend bool operator==(const LegalTarget&, const LegalTarget&) = default;
};

// The targets of the user's piece on square index `from`, in square order;
// none for an empty square or a computer piece. `s` is not changed: the
// rule runs on a copy.
std::vector<LegalTarget> user_legal_targets(const BoardState& s, int from);

}  // namespace zelvo
