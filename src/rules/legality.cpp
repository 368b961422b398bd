// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/legality.h"


namespace zelvo {

bool user_in_check(BoardState& s, BoardArray& board) {
  locate_kings(s, board);
  clear_target_mask(s);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      if (board(r, c) > 0) gen_comp_targets(s, board, c, r);
  const int kr = static_cast<int>(s.kings.user_row), kc = static_cast<int>(s.kings.user_col);
  return s.target_mask(kr, kc) == 1;
}

bool comp_reaches_square(const BoardArray& b, int c, int r) {
  using namespace piece;
  constexpr int knight_jumps[8][2] = {{2, 1}, {2, -1}, {-2, -1}, {-2, 1}, {1, 2}, {-1, 2}, {1, -2}, {-1, -2}};
  constexpr int king_steps[8][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  if (b(r + 1, c - 1) == comp_pawn || b(r + 1, c + 1) == comp_pawn) return true;
  for (const auto& j : knight_jumps)
    if (b(r + j[1], c + j[0]) == comp_knight) return true;
  for (const auto& d : king_steps) {
    if (b(r + d[1], c + d[0]) == comp_king) return true;
    const Code slider = d[0] != 0 && d[1] != 0 ? comp_bishop : comp_rook;
    for (int k = 1;; ++k) {
      const Code x = b(r + k * d[1], c + k * d[0]);
      if (x == empty) continue;
      if (x == slider || x == comp_queen) return true;
      break;
    }
  }
  return false;
}

bool try_user_castle(BoardState& s, int fc, int tc, int fr, int tr) {
  clear_target_mask(s);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) gen_comp_targets(s, s.main_board, c, r);

  BoardArray& b = s.main_board;
  const BoardArray& mask = s.target_mask;

  if (s.user_castle[1] && fc == 5 && tc == 7 && fr == 1 && tr == 1) {
    if (mask(1, 5) == 1 || mask(1, 6) == 1 || mask(1, 7) == 1) return false;
    if (b(1, 5) == piece::user_king && b(1, 6) == piece::empty && b(1, 7) == piece::empty &&
        b(1, 8) == piece::user_rook) {
      b(1, 5) = piece::empty;
      b(1, 6) = piece::user_rook;
      b(1, 7) = piece::user_king;
      b(1, 8) = piece::empty;
      s.user_castle[1] = false;
      s.user_castle[2] = false;
      return true;
    }
    return false;
  }

  if (!(s.user_castle[2] && fc == 5 && tc == 3 && fr == 1 && tr == 1)) return false;
  if (mask(1, 3) == 1 || mask(1, 4) == 1 || mask(1, 5) == 1) return false;
  // b1 must be empty but may be reached by the computer.
  if (!(b(1, 5) == piece::user_king && b(1, 4) == piece::empty && b(1, 3) == piece::empty &&
        b(1, 2) == piece::empty && b(1, 1) == piece::user_rook))
    return false;
  b(1, 5) = piece::empty;
  b(1, 4) = piece::user_rook;
  b(1, 3) = piece::user_king;
  b(1, 2) = piece::empty;
  b(1, 1) = piece::empty;
  s.user_castle[1] = false;
  s.user_castle[2] = false;
  return true;
}

bool en_passant_ok(const BoardState& s, int fc, int fr, int tc, int tr, int source_index) {
  if (!(fr == 5 && tr == 6)) return false;
  if (!(tc == fc + 1 || tc == fc - 1)) return false;
  if (piece_at(s, source_index) != piece::user_pawn) return false;
  // Two plies back must exist: with fewer recorded plies (possible only after
  // the set-up mode) there is no earlier layer to look at.
  const int p = s.ply;
  if (p < 2 || p > max_ply) return false;
  const BoardArray& before = s.board_history[p - 2];
  if (!(before(6, tc) == piece::empty && before(5, tc) == piece::empty)) return false;
  return s.board_history[p](5, tc) == piece::comp_pawn;
}

void update_castle_rights(BoardState& s) {
  const BoardArray& b = s.main_board;
  if (b(8, 8) != piece::comp_rook) s.comp_castle[1] = false;
  if (b(8, 1) != piece::comp_rook) s.comp_castle[2] = false;
  if (b(1, 8) != piece::user_rook) s.user_castle[1] = false;
  if (b(1, 1) != piece::user_rook) s.user_castle[2] = false;
  if (b(8, 5) != piece::comp_king) s.comp_castle[1] = s.comp_castle[2] = false;
  if (b(1, 5) != piece::user_king) s.user_castle[1] = s.user_castle[2] = false;
}

void try_user_escape(BoardState& s, bool& escape_flag, int tc, int tr, int fc, int fr) {
  BoardArray& w = s.work_board;
  const Code moving = w(fr, fc);
  const Code captured = w(tr, tc);
  w(tr, tc) = moving;
  w(fr, fc) = piece::empty;
  if (w(8, tc) == piece::user_pawn) w(8, tc) = piece::user_queen;
  if (!user_in_check(s, w)) escape_flag = false;
  w(fr, fc) = moving;
  w(tr, tc) = captured;
}

bool user_has_safe_move(BoardState& s) {
  bool escape_flag = true;
  for (int r = 8; r >= 1; --r)
    for (int c = 1; c <= 8; ++c) gen_user_escapes(s, s.work_board, c, r, escape_flag);
  return !escape_flag;
}

MoveVerdict apply_user_move_rule(BoardState& s, int from_index, int to_index, bool setup_mode) {
  const int fr = index_row(from_index), fc = index_col(from_index);
  const int tr = index_row(to_index), tc = index_col(to_index);

  // 1. Castling is recognised before anything else, even in set-up mode.
  if (try_user_castle(s, fc, tc, fr, tr)) return MoveVerdict::castle;

  // 2. The trial move.
  copy_board(s.work_board, s.main_board);
  move_piece(s.work_board, fc, fr, tc, tr);

  // 3. En passant, judged on the trial board where the passed pawn still stands.
  const bool passant = en_passant_ok(s, fc, fr, tc, tr, from_index);
  const bool trial_in_check = user_in_check(s, s.work_board);
  if (passant && !trial_in_check) {
    move_piece(s.main_board, fc, fr, tc, tr);
    s.main_board(tr - 1, tc) = piece::empty;
    return MoveVerdict::en_passant;
  }

  // 4. The reach of the moved piece, and the king's safety after the move.
  clear_target_mask(s);
  gen_user_targets(s, s.main_board, fc, fr);
  const bool reached = s.target_mask(tr, tc) == 1;
  // The king test runs whatever the other two say: it leaves its reach map
  // and king squares behind, as it always has.
  const bool trial_safe = !user_in_check(s, s.work_board);
  const bool acceptable = reached && !setup_mode && trial_safe;

  // 5. Set-up mode moves anything anywhere; otherwise a move that fails is refused.
  if (setup_mode) {
    move_piece(s.main_board, fc, fr, tc, tr);
    return MoveVerdict::setup;
  }
  if (!acceptable) return MoveVerdict::refused;
  move_piece(s.main_board, fc, fr, tc, tr);
  return MoveVerdict::normal;
}

}  // namespace zelvo
