// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two tests a root candidate must pass before it can become the best
// move: no third return to a back-and-forth placement of the computer's
// pieces, and no boxed-in user king without check nor kings side by side.

#include "rules/board.h"

namespace zelvo {

// -1 when the computer's pieces on the candidate stand as they stood after
// its moves two and four turns earlier, and its previous move also repeated
// the placement of three turns earlier; from ply counter 10 on only.
bool repeats_history(const BoardState& s, const BoardArray& board);

// -1 when, after the candidate, every square around the user's king (as it
// stands on main_board) is reachable by a computer piece or off the board
// while the king itself is not attacked, or the computer's king stands next
// to it. Leaves target_mask and the king squares describing the candidate,
// which evaluate then reads.
bool king_box_test(BoardState& s, BoardArray& board);

}  // namespace zelvo
