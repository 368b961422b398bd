// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a game has ended, read from its history alone, so that the
// window, zelvo-cli and a loaded file all agree. A game ends three ways:
// the computer mates (or stalemates) the user, the computer's turn finds no
// move that keeps its king (its ply is then recorded empty, a pass), or the
// history is too full for another exchange. Only the game's last ply can be
// an end: a position stepped back to from the end is still playable.

#include "records/ply_moves.h"

namespace zelvo {

enum class GameEnd { none, computer_won, user_won, ply_limit };

// The end of a game whose last ply is `last`, looked at on that ply.
GameEnd game_end_at(const BoardHistory& history, const PlyRecords& records, int last);

// The last ply is the computer's empty answer to the user's winning move.
bool ends_in_user_win(const BoardHistory& history, int last);

// No exchange (the user's ply and the computer's) fits after ply `ply`.
constexpr bool history_full_after(int ply) { return ply + 2 > max_ply; }

}  // namespace zelvo
