// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the commands of zelvo-cli share: loading a saved game the way the
// game's Open command does, reading square arguments, printing the board and
// reporting an error.

#include <cstdio>
#include <memory>
#include <string>

#include "game/ply_record.h"
#include "rules/board.h"

namespace zelvo::cli {

// A whole game as the game holds it after a load. Big (the history has 501
// layers), so it lives on the heap.
struct LoadedGame {
  BoardState board;
  PlyRecords records;
};

// Loads a saved game as the game's Open does: a new game first (start
// position, all castling rights kept, fresh records), then layers and records
// 0..N from the file, the ply counter N, main_board from layer N (drawn, so a
// pawn on its far row is already a queen), game_state and the four castling
// rights from record N. On failure gives nullptr and a one-line reason.
std::unique_ptr<LoadedGame> load_game(const std::string& path, std::string& error);

// A square by name ("e2", "E2") or as an index 0..63 in decimal (52);
// false for anything else.
bool parse_square(const std::string& text, int& index);

// The block "board" followed by rows 8 down to 1, the eight codes of a row
// separated by single spaces.
void print_board(std::FILE* out, const BoardArray& board);

// Writes "zelvo-cli: <message>" as one line to standard error; gives 2, the
// exit status of every error.
int fail(const std::string& message);

}  // namespace zelvo::cli
