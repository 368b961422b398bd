#include "game/ply_moves.h"

namespace zelvo {

namespace {
bool same_inside(const BoardArray& a, const BoardArray& b) {
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      if (a(r, c) != b(r, c)) return false;
  return true;
}
}  // namespace

CastlingRights record_rights(const game& record) {
  return {record.user_castle1, record.user_castle2, record.comp_castle1, record.comp_castle2};
}

MoveContext ply_context(const BoardHistory& history, const PlyRecords& records, int ply) {
  MoveContext ctx;
  ctx.mover = ply_mover(ply);
  ctx.castling = record_rights(records[static_cast<std::size_t>(ply - 1)]);
  if (ply >= 2) {
    const Side last = ctx.mover == Side::user ? Side::computer : Side::user;
    ctx.en_passant_col = en_passant_column(history[static_cast<std::size_t>(ply - 2)],
                                           history[static_cast<std::size_t>(ply - 1)], last);
  }
  return ctx;
}

PlyMove ply_move(const BoardHistory& history, const PlyRecords& records, int ply) {
  PlyMove result;
  result.context = ply_context(history, records, ply);
  const BoardArray& before = history[static_cast<std::size_t>(ply - 1)];
  const BoardArray& after = history[static_cast<std::size_t>(ply)];
  if (result.context.mover == Side::computer && same_inside(before, after)) {
    result.kind = PlyKind::pass;
  } else if (const auto move = joining_move(before, after, result.context)) {
    result.kind = PlyKind::move;
    result.move = *move;
  }
  return result;
}

}  // namespace zelvo
