// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What joins each ply of the history to the one before it. The history
// keeps positions only; the record writers (move list, PGN, FEN) read the
// moves back from them here, all in the same way.
//
// Between two layers stands one of three things:
//   move  a move of one side joins them. Usually the sides take turns, the
//         user making the odd plies; but a user who steps back to the
//         position after their own move and plays from there makes two
//         plies in a row, so the side is found from the move itself.
//   pass  the computer's ply left the position as it was: its turn found no
//         move keeping its king and the user won
//   edit  nothing joins them: set-up mode rearranged the board before the
//         user's move, so the history starts a new segment at this ply

#include <array>
#include <vector>

#include "records/ply_record.h"
#include "rules/board.h"
#include "rules/notation.h"

namespace zelvo {

using BoardHistory = std::array<BoardArray, max_ply + 1>;

enum class PlyKind { move, pass, edit };

struct PlyMove {
  PlyKind kind = PlyKind::edit;
  JoiningMove move{};     // for a move
  MoveContext context{};  // the position before the ply: side, rights, en passant
  // A move played from a board rearranged in set-up mode: the ply starts a
  // new segment, and the move joins the rearranged board (kept beside the
  // history, SetupEdit) to this layer.
  bool after_edit = false;
};

// A board rearranged in set-up mode, as it stood when the user's move that
// made ply `ply` was played from it. The history keeps only the positions
// after each ply, so the game keeps these beside it while it runs; a saved
// game does not hold them.
struct SetupEdit {
  int ply = 0;
  BoardArray position{};
  friend bool operator==(const SetupEdit&, const SetupEdit&) = default;
};
using SetupEdits = std::vector<SetupEdit>;

// The edit made before ply `ply`, or none.
const SetupEdit* edit_before(const SetupEdits& edits, int ply);

// The 64 squares of two boards alike (the frames are not compared).
bool same_inside(const BoardArray& a, const BoardArray& b);

// The side whose turn it is after the ply: the computer answers the user's
// move (an edit ends with one), and the user moves after the computer's
// ply, a pass included.
Side side_to_move_after(const PlyMove& m);

// The castling rights a ply record keeps.
CastlingRights record_rights(const PlyRecord& record);

// The side that makes ply `ply` (1 and up) when the sides take turns.
constexpr Side ply_mover(int ply) { return ply % 2 == 1 ? Side::user : Side::computer; }

// What joins layer ply - 1 to layer ply (1..500). Its context holds the
// side that moved, the rights of the record before it and the column of a
// pawn of the other side that made a double step in the ply before.
// With `edits`, a ply played from a rearranged board is read from it: a
// move with after_edit set when one move joins them, else an edit.
PlyMove ply_move(const BoardHistory& history, const PlyRecords& records, int ply, const SetupEdits& edits = {});

// ply_move for plies 1..n; index 0 holds nothing.
std::vector<PlyMove> ply_moves(const BoardHistory& history, const PlyRecords& records, int n,
                               const SetupEdits& edits = {});

// The move numbers of a game record for plies 0..n of `plies` (as
// ply_moves gives them): a ply belongs to move 1 + the number of computer
// plies before it, so the numbers go up after each of the computer's.
std::vector<int> move_numbers(const std::vector<PlyMove>& plies);

}  // namespace zelvo
