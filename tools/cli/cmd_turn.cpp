// SPDX-License-Identifier: GPL-3.0-or-later
// turn GAME.zvc [--level 0|1|2]: the computer's answer to the last ply of a
// saved game, with what the turn did along the way. Nothing is recorded
// and no file is written.

#include <cstdio>
#include <string>

#include "cli_common.h"
#include "commands.h"
#include "engine/computer_turn.h"
#include "engine/recording_host.h"

namespace zelvo::cli {

namespace {

// "E7" for square index 12.
std::string square_name(int index) {
  return std::string(1, static_cast<char>('A' + index % 8)) + static_cast<char>('0' + 8 - index / 8);
}

// The squares of the computer's move as the game finds them after a turn:
// comparing the position before the answer with the live one, the last
// square in scan order that a computer piece left and the last one a
// computer piece reached. Square index + 1; 64 when there is none.
struct FoundMove {
  int from = 64, to = 64;
  bool any = false;
};

FoundMove find_computer_move(const BoardArray& before, const BoardArray& after) {
  FoundMove m;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      if (after(r, c) == 0 && before(r, c) > 0) m.from = c - 8 * r + 64, m.any = true;
      if (after(r, c) > 0 && !(before(r, c) > 0)) m.to = c - 8 * r + 64, m.any = true;
    }
  return m;
}

}  // namespace

int cmd_turn(const Args& args) {
  if (args.size() != 1 && args.size() != 3) return fail("usage: zelvo-cli turn GAME.zvc [--level 0|1|2]");
  std::int16_t level = 1;
  if (args.size() == 3) {
    if (args[1] != "--level") return fail("unknown option: " + args[1]);
    if (args[2] != "0" && args[2] != "1" && args[2] != "2") return fail("--level must be 0, 1 or 2: " + args[2]);
    level = static_cast<std::int16_t>(args[2][0] - '0');
  }

  std::string error;
  const auto loaded = load_game(args[0], error);
  if (!loaded) return fail(error);
  BoardState& s = loaded->board;
  const BoardArray before = s.board_history[s.ply];

  SearchState ss;
  ss.search_depth = level;
  RecordingHost host(s);
  computer_move(s, ss, host);

  std::string events;
  for (const auto& e : host.events) events += (events.empty() ? "" : ",") + e;
  const FoundMove move = find_computer_move(before, s.main_board);

  std::printf("root_count %d\n", ss.root_count);
  std::printf("best_score %.6f\n", ss.best_score);
  // best_score moves off -30000 only when a candidate is accepted.
  std::printf("best_index %d\n", ss.best_score != -30000 ? ss.best_index : -1);
  std::printf("fallback %d\n", ss.last_turn.fallback ? 1 : 0);
  std::printf("outcome %s\n", ss.last_turn.played ? "played" : "user_wins");
  std::printf("game_state %d\n", s.game_state);
  std::printf("check %d\n", ss.last_turn.gave_check ? 1 : 0);
  std::printf("events %s\n", events.c_str());
  print_board(stdout, s.main_board);
  if (move.any) std::printf("move %s-%s\n", square_name(move.from - 1).c_str(), square_name(move.to - 1).c_str());
  else std::printf("move none\n");
  return 0;
}

}  // namespace zelvo::cli
