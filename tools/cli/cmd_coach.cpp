// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's commands:
//   hint GAME.zvc     the best move for White in the game's last position,
//                     why, and what the position is worth
//   review GAME.zvc   every user move of the game against the best one

#include <cstdio>
#include <memory>

#include "cli_common.h"
#include "coach/coach.h"
#include "coach/coach_texts.h"
#include "commands.h"
#include "records/game_end.h"
#include "rules/notation.h"

namespace zelvo::cli {

namespace {

std::string upper_square(int col, int row) {
  return std::string(1, static_cast<char>('A' + col - 1)) + static_cast<char>('0' + row);
}

}  // namespace

int cmd_hint(const Args& args) {
  if (args.size() != 1) return fail(words().text("usage: zelvo-cli hint GAME.zvc"));
  std::string error;
  const auto loaded = load_game(args[0], error);
  if (!loaded) return fail(error);
  // A finished game has no move to hint: a script is told so, as an error.
  if (game_end_at(loaded->board.board_history, loaded->records, loaded->board.ply) != GameEnd::none) {
    return fail(words().fill("the game is over; there is no move to hint: {1}", {args[0]}));
  }
  auto coach = std::make_unique<coach::Coach>();
  const coach::Hint hint = coach->hint(loaded->board);
  if (!hint.has_move) {
    std::printf("hint -\nreason %s\nscore mate 0\n", std::string(coach::texts::no_move).c_str());
    return 0;
  }
  const coach::CoachMove& m = hint.move;
  std::printf("hint %s-%s\n", upper_square(m.from_col, m.from_row).c_str(), upper_square(m.to_col, m.to_row).c_str());
  std::printf("reason %s\n", coach::reason_text(hint.reason, false).c_str());
  std::printf("score %s\n", coach::score_words(hint.score).c_str());
  return 0;
}

int cmd_review(const Args& args) {
  if (args.size() != 1) return fail(words().text("usage: zelvo-cli review GAME.zvc"));
  std::string error;
  const auto loaded = load_game(args[0], error);
  if (!loaded) return fail(error);
  auto coach = std::make_unique<coach::Coach>();
  const auto reviewed = coach->review(loaded->board.board_history, loaded->records, loaded->board.ply);
  for (const coach::ReviewedMove& r : reviewed)
    std::printf("ply %d %s %s %s %s\n", r.ply, r.played_english.c_str(), r.mark.c_str(),
                r.better_exists ? r.best_english.c_str() : "-", coach::score_after_words(r.score_after).c_str());
  return 0;
}

}  // namespace zelvo::cli
