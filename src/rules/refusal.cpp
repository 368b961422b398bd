// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/refusal.h"

#include <cstdlib>
#include <memory>

#include "rules/legality.h"
#include "rules/movegen.h"

namespace zelvo {

namespace {

Refusal because(RefusalRule rule, Code moving, int row = 0, int col = 0, Code there = piece::empty) {
  Refusal r;
  r.rule = rule;
  r.moving = moving;
  if (row >= 1) {
    r.square = square_index(row, col);
    r.piece = there;
  }
  return r;
}

// A computer piece that reaches the user's king on `board`, searched from
// rank 8 down; the square is -1 when the king is not on the board.
Refusal attacker_of_king(BoardArray board, Code moving) {
  int kr = 0, kc = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      if (board(r, c) == piece::user_king) kr = r, kc = c;
  Refusal found = because(RefusalRule::king_exposed, moving);
  if (kr == 0) return found;
  for (int r = 8; r >= 1 && found.square < 0; --r)
    for (int c = 1; c <= 8 && found.square < 0; ++c)
      piece_moves<Side::computer>(board, c, r, [&](int tc, int tr, int fc, int fr) {
        if (tc == kc && tr == kr && found.square < 0) {
          found.square = square_index(fr, fc);
          found.piece = board(fr, fc);
        }
      });
  return found;
}

// The castling of try_user_castle, condition by condition. A missing rook
// counts as a lost right: the rights are cleared when it goes.
Refusal explain_castle(BoardState& s, bool king_side) {
  const BoardArray& b = s.main_board;
  const Code king = piece::user_king;
  const int rook_col = king_side ? 8 : 1;
  if (!s.user_castle[king_side ? 1 : 2] || b(1, rook_col) != piece::user_rook)
    return because(RefusalRule::castle_rights_lost, king);
  const int between[3] = {king_side ? 6 : 4, king_side ? 7 : 3, king_side ? 0 : 2};
  for (const int c : between)
    if (c != 0 && b(1, c) != piece::empty) return because(RefusalRule::castle_piece_between, king, 1, c, b(1, c));
  clear_target_mask(s);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) gen_comp_targets(s, s.main_board, c, r);
  // The king's own square first: castling out of check.
  const int crossed[3] = {5, king_side ? 6 : 4, king_side ? 7 : 3};
  for (const int c : crossed)
    if (s.target_mask(1, c) == 1) return because(RefusalRule::castle_square_attacked, king, 1, c, b(1, c));
  return because(RefusalRule::allowed, king);  // not reached when the rule refused
}

// The first piece strictly between the two squares along a straight line,
// or row 0 when the way is clear.
struct Square {
  int row = 0, col = 0;
};
Square first_in_the_way(const BoardArray& b, int fr, int fc, int tr, int tc) {
  const int dr = (tr > fr) - (tr < fr), dc = (tc > fc) - (tc < fc);
  for (int r = fr + dr, c = fc + dc; r != tr || c != tc; r += dr, c += dc)
    if (b(r, c) != piece::empty) return {r, c};
  return {};
}

// The piece reaches nowhere near: a wrong shape, or a shape it has with a
// piece in the way.
Refusal explain_reach(const BoardArray& b, int fr, int fc, int tr, int tc) {
  const Code moving = b(fr, fc);
  const int dr = tr - fr, dc = tc - fc;
  const bool straight = dr == 0 || dc == 0;
  const bool diagonal = std::abs(dr) == std::abs(dc);
  bool slides = false;
  switch (moving) {
    case piece::user_rook: slides = straight; break;
    case piece::user_bishop: slides = diagonal; break;
    case piece::user_queen: slides = straight || diagonal; break;
    case piece::user_pawn:
      if (dc == 0 && (dr == 1 || (dr == 2 && fr == 2))) {
        const Square in_way = first_in_the_way(b, fr, fc, tr, tc);
        if (in_way.row) return because(RefusalRule::path_blocked, moving, in_way.row, in_way.col, b(in_way.row, in_way.col));
        // A pawn takes nothing straight ahead.
        return because(RefusalRule::path_blocked, moving, tr, tc, b(tr, tc));
      }
      break;
    default: break;
  }
  if (slides) {
    const Square in_way = first_in_the_way(b, fr, fc, tr, tc);
    if (in_way.row) return because(RefusalRule::path_blocked, moving, in_way.row, in_way.col, b(in_way.row, in_way.col));
  }
  return because(RefusalRule::cannot_move_that_way, moving);
}

}  // namespace

Refusal explain_user_move(const BoardState& s, int from_index, int to_index, bool game_over) {
  if (from_index == to_index) return {};
  const int fr = index_row(from_index), fc = index_col(from_index);
  const int tr = index_row(to_index), tc = index_col(to_index);
  const BoardArray& b = s.main_board;
  const Code moving = b(fr, fc);
  if (game_over) return because(RefusalRule::game_over, moving);

  // The rule itself, on a copy: whatever it plays needs no reason.
  auto work = std::make_unique<BoardState>(s);
  // A refused move leaves the position as it was; only scratch boards changed.
  if (apply_user_move_rule(*work, from_index, to_index, false) != MoveVerdict::refused) return {};

  if (moving == piece::empty) return because(RefusalRule::no_piece, moving, fr, fc, moving);
  if (moving > 0) return because(RefusalRule::not_your_piece, moving, fr, fc, moving);
  if (b(tr, tc) < 0) return because(RefusalRule::own_piece_on_target, moving, tr, tc, b(tr, tc));

  const bool was_in_check = user_in_check(*work, work->main_board);
  auto with_check = [was_in_check](Refusal r) {
    r.was_in_check = was_in_check;
    return r;
  };

  if (moving == piece::user_king && fr == 1 && fc == 5 && tr == 1 && (tc == 7 || tc == 3))
    return with_check(explain_castle(*work, tc == 7));

  BoardArray trial = b;
  move_piece(trial, fc, fr, tc, tr);

  // A pawn's diagonal step onto an empty square beside a computer pawn is
  // an en passant capture; the rule allows it only straight after that
  // pawn's double step, and judges the king with the passed pawn still on
  // the board.
  const bool passing = moving == piece::user_pawn && fr == 5 && tr == 6 && std::abs(tc - fc) == 1 &&
                       b(tr, tc) == piece::empty && b(5, tc) == piece::comp_pawn;
  if (passing) {
    if (en_passant_ok(*work, fc, fr, tc, tr, from_index)) return with_check(attacker_of_king(trial, moving));
    return with_check(because(RefusalRule::en_passant_too_late, moving, 5, tc, piece::comp_pawn));
  }

  clear_target_mask(*work);
  gen_user_targets(*work, work->main_board, fc, fr);
  if (work->target_mask(tr, tc) != 1) return with_check(explain_reach(b, fr, fc, tr, tc));
  return with_check(attacker_of_king(trial, moving));
}

}  // namespace zelvo
