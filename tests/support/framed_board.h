// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Positions drawn by naming their pieces, for the tests that work on square
// names and on boards set up by hand.

#include <initializer_list>
#include <utility>

#include "rules/board.h"

namespace zelvo::test {

// Square index of a square name: "e2" -> 52.
inline int sq(const char* name) { return (8 - (name[1] - '0')) * 8 + (name[0] - 'a'); }

// A framed board holding only the given pieces.
inline BoardArray framed_board(std::initializer_list<std::pair<const char*, Code>> pieces) {
  BoardArray b;
  b.cells.fill(piece::frame);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) b(r, c) = piece::empty;
  for (auto [name, code] : pieces) b(name[1] - '0', name[0] - 'a' + 1) = code;
  return b;
}

}  // namespace zelvo::test
