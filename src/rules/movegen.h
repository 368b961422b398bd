// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Move generation: where can the piece on a square go?
//
// piece_moves calls a visitor once for every destination of the piece on
// (column, row), in a fixed order that the search's tie-breaking depends on.
// It builds no list: the search's visitors play each move, go a ply deeper
// from inside the call and take the move back. Side and visitor are bound at
// compile time, so the hot path has neither virtual calls nor allocations.
//
// Visitor contract: visit(to_col, to_row, from_col, from_row). A visitor may
// change the board being walked but must restore every cell before it
// returns: the generator reads the board afresh after each call (only the
// code of its own square is read once, at the start).

#include "rules/board.h"

namespace zelvo {

enum class Side { computer, user };

namespace detail {

template <Side S>
constexpr bool own_piece(Code code) {
  if constexpr (S == Side::computer) {
    return code == piece::comp_pawn || code == piece::comp_knight || code == piece::comp_bishop ||
           code == piece::comp_rook || code == piece::comp_queen || code == piece::comp_king;
  } else {
    return code == piece::user_pawn || code == piece::user_knight || code == piece::user_bishop ||
           code == piece::user_rook || code == piece::user_queen || code == piece::user_king;
  }
}

// A pawn's capture square. The user's side must exclude the frame by name,
// because the frame's 2 has the sign of the computer's pieces.
template <Side S>
constexpr bool enemy(Code code) {
  if constexpr (S == Side::computer) return code < 0;
  else return code > 0 && code != piece::frame;
}

// A knight's or king's destination: empty or enemy.
template <Side S>
constexpr bool free_or_enemy(Code code) {
  if constexpr (S == Side::computer) return code <= 0;
  else return code >= 0 && code != piece::frame;
}

}  // namespace detail

template <Side S, class Visitor>
inline void slide_moves(int c, int r, BoardArray& board, int dc, int dr, Visitor&& visit) {
  for (int k = 1;; ++k) {
    const int tc = c + k * dc, tr = r + k * dr;
    const Code code = board(tr, tc);
    if (code == piece::frame) return;
    if constexpr (S == Side::computer) {
      if (code < 0) { visit(tc, tr, c, r); return; }
    } else {
      if (code > 0) { visit(tc, tr, c, r); return; }
    }
    if (code != piece::empty) return;  // one of the side's own pieces
    visit(tc, tr, c, r);
  }
}

template <Side S, class Visitor>
inline void piece_moves(BoardArray& board, int c, int r, Visitor&& visit) {
  constexpr int sign = S == Side::computer ? 1 : -1;
  const Code code = board(r, c);
  if (!detail::own_piece<S>(code)) return;

  switch (code * sign) {
    case piece::comp_pawn: {
      constexpr int f = S == Side::computer ? -1 : 1;
      constexpr int start_row = S == Side::computer ? 7 : 2;
      if (r == start_row && board(r + f, c) == piece::empty && board(r + 2 * f, c) == piece::empty)
        visit(c, r + 2 * f, c, r);
      if (board(r + f, c) == piece::empty) visit(c, r + f, c, r);
      if (detail::enemy<S>(board(r + f, c + 1))) visit(c + 1, r + f, c, r);
      if (detail::enemy<S>(board(r + f, c - 1))) visit(c - 1, r + f, c, r);
      return;
    }
    case piece::comp_knight: {
      constexpr int jumps[8][2] = {{2, 1}, {2, -1}, {-2, -1}, {-2, 1}, {1, 2}, {-1, 2}, {1, -2}, {-1, -2}};
      for (const auto& j : jumps)
        if (detail::free_or_enemy<S>(board(r + j[1], c + j[0]))) visit(c + j[0], r + j[1], c, r);
      return;
    }
    case piece::comp_bishop:
      slide_moves<S>(c, r, board, 1, 1, visit);
      slide_moves<S>(c, r, board, 1, -1, visit);
      slide_moves<S>(c, r, board, -1, 1, visit);
      slide_moves<S>(c, r, board, -1, -1, visit);
      return;
    case piece::comp_rook:
      slide_moves<S>(c, r, board, 0, 1, visit);
      slide_moves<S>(c, r, board, 0, -1, visit);
      slide_moves<S>(c, r, board, 1, 0, visit);
      slide_moves<S>(c, r, board, -1, 0, visit);
      return;
    case piece::comp_queen:
      slide_moves<S>(c, r, board, 1, 1, visit);
      slide_moves<S>(c, r, board, 1, -1, visit);
      slide_moves<S>(c, r, board, -1, 1, visit);
      slide_moves<S>(c, r, board, -1, -1, visit);
      slide_moves<S>(c, r, board, 0, 1, visit);
      slide_moves<S>(c, r, board, 0, -1, visit);
      slide_moves<S>(c, r, board, 1, 0, visit);
      slide_moves<S>(c, r, board, -1, 0, visit);
      return;
    default: {  // the king: 15000 for the computer, -10000 for the user
      constexpr int steps[8][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
      for (const auto& s : steps)
        if (detail::free_or_enemy<S>(board(r + s[1], c + s[0]))) visit(c + s[0], r + s[1], c, r);
      return;
    }
  }
}

// The two reach-map instances: mark every destination in target_mask.
inline void gen_comp_targets(BoardState& s, BoardArray& board, int c, int r) {
  piece_moves<Side::computer>(board, c, r,
                              [&s](int tc, int tr, int, int) { s.target_mask(tr, tc) = 1; });
}
inline void gen_user_targets(BoardState& s, BoardArray& board, int c, int r) {
  piece_moves<Side::user>(board, c, r, [&s](int tc, int tr, int, int) { s.target_mask(tr, tc) = 1; });
}

}  // namespace zelvo
