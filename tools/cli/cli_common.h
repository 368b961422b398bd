// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the commands of zelvo-cli share: loading a saved game the way the
// game's "Aç" does, reading square arguments, printing the board and
// reporting an error.
//
// What zelvo-cli writes to standard error (errors, usage) and its help go
// through the catalogue in the desktop's language; standard output, which
// scripts read, is the same bytes in every language: the games the
// commands drive speak Turkish, as they always have.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "language/words.h"
#include "records/loaded_game.h"
#include "rules/board.h"

namespace zelvo::cli {

// The words of the desktop's language (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG), from the catalogue beside the program or installed with it.
const Words& words();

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
// exit status of every error. The message is already in words().
int fail(std::string_view message);

}  // namespace zelvo::cli
