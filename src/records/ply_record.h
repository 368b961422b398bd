// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record kept for every ply besides its position.

#include <array>
#include <cstdint>

#include "rules/board.h"

namespace zelvo {

// One ply's state: the castling rights and game_state after the ply and the
// computer's thinking time so far. A new record holds false, 0 and 0.0.
struct PlyRecord {
  bool comp_castle1 = false;
  bool user_castle1 = false;
  bool comp_castle2 = false;
  bool user_castle2 = false;
  std::int16_t game_state = state_new_game;
  double computer_time = 0.0;
  double user_time = 0.0;
  // Read on the record of ply 0 only: the counters of the position a game
  // was started from (a FEN's move number and plies since a capture or pawn
  // move), so that its records carry on the numbering it came with.
  std::int32_t start_number = 1;
  std::int16_t start_quiet = 0;
};

using PlyRecords = std::array<PlyRecord, max_ply + 1>;

}  // namespace zelvo
