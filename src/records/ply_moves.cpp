// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ply_moves.h"

namespace zelvo {

bool same_inside(const BoardArray& a, const BoardArray& b) {
  // Rows and columns 1..8 only, so differing frame cells never stop two boards from counting as
  // alike.
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      if (a(r, c) != b(r, c)) return false;
  return true;
}

CastlingRights record_rights(const PlyRecord& record) {
  return {record.user_castle1, record.user_castle2, record.comp_castle1, record.comp_castle2};
}

Side side_to_move_after(const PlyMove& m) {
  if (m.kind == PlyKind::pass) return Side::user;
  return m.context.mover == Side::user ? Side::computer : Side::user;
}

const SetupEdit* edit_before(const SetupEdits& edits, int ply) {
  for (const SetupEdit& edit : edits)
    if (edit.ply == ply) return &edit;
  return nullptr;
}

// Needs ply 1..max_ply, since it reads layer and record ply - 1; the castling rights come from the
// record before the ply.
PlyMove ply_move(const BoardHistory& history, const PlyRecords& records, int ply, const SetupEdits& edits) {
  const auto k = static_cast<std::size_t>(ply);
  const BoardArray& after = history[k];
  PlyMove result;
  result.context.castling = record_rights(records[k - 1]);
  // An edit is checked before the layers are compared, because layer ply - 1 is not the board the
  // move was played from.
  if (const SetupEdit* edit = edit_before(edits, ply)) {
    // The user moves from the rearranged board; no double step comes
    // before it, so there is no en passant.
    MoveContext ctx = result.context;
    ctx.mover = Side::user;
    if (const auto move = joining_move(edit->position, after, ctx)) {
      result.kind = PlyKind::move;
      result.move = *move;
      result.after_edit = true;
    }
    // With no joining move the kind stays edit, with the user as mover.
    result.context = ctx;
    return result;
  }
  const BoardArray& before = history[k - 1];
  if (same_inside(before, after)) {
    result.kind = PlyKind::pass;
    result.context.mover = Side::computer;
    return result;
  }
  const Side expected = ply_mover(ply);
  // Tries the turn-order side first, then the other: ply 3 tries the user, then the computer,
  // which catches a user's two plies in a row.
  for (const Side side : {expected, expected == Side::user ? Side::computer : Side::user}) {
    MoveContext ctx = result.context;
    ctx.mover = side;
    // The double step must be the other side's, on the ply before, so layers ply - 2 and ply - 1
    // are compared; ply 1 has none.
    if (ply >= 2)
      ctx.en_passant_col =
          en_passant_column(history[k - 2], before, side == Side::user ? Side::computer : Side::user);
    if (const auto move = joining_move(before, after, ctx)) {
      result.kind = PlyKind::move;
      result.move = *move;
      result.context = ctx;
      return result;
    }
  }
  result.context.mover = Side::user;  // an edit ends with the user's move
  return result;
}

std::vector<PlyMove> ply_moves(const BoardHistory& history, const PlyRecords& records, int n,
                               const SetupEdits& edits) {
  // Index 0 keeps a default PlyMove of kind edit.
  std::vector<PlyMove> plies(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) plies[static_cast<std::size_t>(k)] = ply_move(history, records, k, edits);
  return plies;
}

std::vector<int> move_numbers(const std::vector<PlyMove>& plies) {
  std::vector<int> numbers(plies.size(), 1);
  int computer_plies = 0;
  for (std::size_t k = 1; k < plies.size(); ++k) {
    // Example: movers user, computer, user at plies 1..3 give numbers 1, 1, 2; index 0 keeps 1.
    numbers[k] = 1 + computer_plies;
    if (plies[k].context.mover == Side::computer) ++computer_plies;
  }
  return numbers;
}

}  // namespace zelvo
