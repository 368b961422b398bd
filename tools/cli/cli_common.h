// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the commands of zelvo-cli share: loading a saved game the way the
// game's "Aç" does, reading square arguments, printing the board and
// reporting an error.

#include <cstdio>
#include <memory>
#include <string>

#include "records/loaded_game.h"
#include "rules/board.h"

namespace zelvo::cli {

// Loads a saved game as the game's "Aç" does (records/loaded_game.h). On
// failure gives nullptr and a one-line reason.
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
