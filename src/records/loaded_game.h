// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A saved game loaded into a bare board state, for the programs that play
// on a game without the Game object: zelvo-cli, the benchmark and the fuzz
// harness. It ends where the game's "Aç" ends on the board.

#include <memory>
#include <string>

#include "records/ply_record.h"
#include "records/saved_game.h"
#include "rules/board.h"

namespace zelvo {

// A whole game after a load. Big (the history has 501 layers), so it lives
// on the heap.
struct LoadedGame {
  BoardState board;
  PlyRecords records;
};

struct GameLoad {
  std::unique_ptr<LoadedGame> game;  // null when the file could not be read
  ReadError error = ReadError::none;
};

// Loads the saved game at `path`: a new game first (start position, all
// castling rights kept, fresh records), then layers and records 0..N from
// the file, the ply counter N, main_board from layer N (drawn, so a pawn on
// its far row is already a queen), game_state and the four castling rights
// from record N.
GameLoad load_saved_game(const std::string& path);

}  // namespace zelvo
