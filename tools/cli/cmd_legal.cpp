// SPDX-License-Identifier: GPL-3.0-or-later
// legal GAME.zvc FROM TO: would the game take this drag, and what does the
// board look like after it?

#include <cstdio>

#include "cli_common.h"
#include "commands.h"
#include "rules/legality.h"

namespace zelvo::cli {

int cmd_legal(const Args& args) {
  if (args.size() != 3) return fail(words().text("usage: zelvo-cli legal GAME.zvc FROM TO"));
  int from = 0, to = 0;
  if (!parse_square(args[1], from)) return fail(words().fill("FROM must be a square such as e2 or an index 0..63: {1}", {args[1]}));
  if (!parse_square(args[2], to)) return fail(words().fill("TO must be a square such as e4 or an index 0..63: {1}", {args[2]}));

  std::string error;
  const auto loaded = load_game(args[0], error);
  if (!loaded) return fail(error);
  BoardState& s = loaded->board;

  const char* verdict = "refused";
  if (from == to) {
    // A drop on its own square is no move at all, not even a refused one.
  } else if (computer_has_won(s)) {
    verdict = "refused game_over";
  } else {
    const BoardArray before = s.main_board;
    switch (apply_user_move_rule(s, from, to, /*setup_mode=*/false)) {
      case MoveVerdict::castle: verdict = "accepted castle"; break;
      case MoveVerdict::en_passant: verdict = "accepted en_passant"; break;
      case MoveVerdict::normal: verdict = "accepted normal"; break;
      case MoveVerdict::setup:  // cannot happen with set-up mode off
      case MoveVerdict::refused: verdict = "refused"; break;
    }
    // The game refuses a move whose exchange would run past the end of the
    // history, and a script must hear the same.
    if (verdict[0] == 'a' && s.ply + 2 > max_ply) {
      s.main_board = before;
      verdict = "refused ply_limit";
    }
  }

  promote_far_row_pawns(s.main_board);
  std::printf("%s\n", verdict);
  print_board(stdout, s.main_board);
  return 0;
}

}  // namespace zelvo::cli
