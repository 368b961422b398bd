// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/game_end.h"

namespace zelvo {

bool ends_in_user_win(const BoardHistory& history, int last) {
  // The computer's empty ply repeats the position after the user's move;
  // every move the computer plays changes the board.
  if (last < 1 || last > max_ply) return false;
  return same_inside(history[static_cast<std::size_t>(last)], history[static_cast<std::size_t>(last - 1)]);
}

GameEnd game_end_at(const BoardHistory& history, const PlyRecords& records, int last) {
  if (last < 0 || last > max_ply) return GameEnd::none;
  if (computer_has_won(records[static_cast<std::size_t>(last)].game_state)) return GameEnd::computer_won;
  if (ends_in_user_win(history, last)) return GameEnd::user_won;
  if (history_full_after(last)) return GameEnd::ply_limit;
  return GameEnd::none;
}

}  // namespace zelvo
