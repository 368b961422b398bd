// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of zelvo-cli. Each takes the words after its own name and
// returns the exit status; errors go to standard error as one line, with
// status 2.

#include <string>
#include <vector>

namespace zelvo::cli {

using Args = std::vector<std::string>;

int cmd_legal(const Args& args);  // legal GAME.zvc FROM TO
int cmd_turn(const Args& args);   // turn GAME.zvc [--level 0|1|2]
int cmd_new(const Args& args);    // new GAME.zvc
int cmd_play(const Args& args);   // play GAME.zvc FROM TO [--level 0|1|2]
int cmd_pgn(const Args& args);    // pgn GAME.zvc
int cmd_fen(const Args& args);    // fen GAME.zvc [--ply N]
int cmd_from_fen(const Args& args);  // from-fen "FEN" GAME.zvc
int cmd_hint(const Args& args);      // hint GAME.zvc
int cmd_review(const Args& args);    // review GAME.zvc
int cmd_from_pgn(const Args& args);  // from-pgn FILE.pgn GAME.zvc [--game N] [--level L]

}  // namespace zelvo::cli
