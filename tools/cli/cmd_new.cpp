// SPDX-License-Identifier: GPL-3.0-or-later
// new GAME.zvc: a new game, saved as the game saves it (N = 0).

#include "cli_common.h"
#include "commands.h"
#include "game/game.h"

namespace zelvo::cli {

int cmd_new(const Args& args) {
  if (args.size() != 1) return fail(words().text("usage: zelvo-cli new GAME.zvc"));
  auto game = std::make_unique<Game>(nullptr, nullptr, nullptr, nullptr);
  game->start_new_game();
  if (!game->save_game_file(args[0])) return fail(words().fill("cannot write the saved game: {1}", {args[0]}));
  return 0;
}

}  // namespace zelvo::cli
