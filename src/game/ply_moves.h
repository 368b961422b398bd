#pragma once
// What joins each ply of the history to the one before it. The history
// keeps positions only; the record writers (move list, PGN, FEN) read the
// moves back from them here, all in the same way.
//
// The user makes the odd plies and the computer the even ones. Between two
// layers stands one of three things:
//   move  a move of the ply's side joins them
//   pass  the computer's ply left the position as it was: its turn found no
//         move keeping its king and the user won
//   edit  nothing joins them: set-up mode rearranged the board before the
//         user's move, so the history starts a new segment at this ply

#include <array>

#include "game/ply_record.h"
#include "rules/board.h"
#include "rules/notation.h"

namespace zelvo {

using BoardHistory = std::array<BoardArray, max_ply + 1>;

enum class PlyKind { move, pass, edit };

struct PlyMove {
  PlyKind kind = PlyKind::edit;
  JoiningMove move{};     // for a move
  MoveContext context{};  // the position before the ply: side, rights, en passant
};

// The castling rights a ply record keeps.
CastlingRights record_rights(const game& record);

// The side that makes ply `ply` (1 and up).
constexpr Side ply_mover(int ply) { return ply % 2 == 1 ? Side::user : Side::computer; }

// The context of the move of ply `ply` (1..500): its side, the rights of
// the record before it, and the column of a pawn that made a double step in
// the ply before.
MoveContext ply_context(const BoardHistory& history, const PlyRecords& records, int ply);

// What joins layer ply - 1 to layer ply.
PlyMove ply_move(const BoardHistory& history, const PlyRecords& records, int ply);

}  // namespace zelvo
