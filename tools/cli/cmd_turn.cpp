// SPDX-License-Identifier: GPL-3.0-or-later
// turn GAME.zvc [--level 0|1|2]: the computer's answer to the last ply of a
// saved game, with what the turn did along the way. Nothing is recorded
// and no file is written.

#include <cstdio>
#include <string>
#include <vector>

#include "cli_common.h"
#include "commands.h"
#include "engine/computer_turn.h"
#include "game/computer_turn_view.h"
#include "game/texts.h"

namespace zelvo::cli {

namespace {

// "E7" for square index 12.
std::string square_name(int index) {
  return std::string(1, static_cast<char>('A' + index % 8)) + static_cast<char>('0' + 8 - index / 8);
}

// Writes down the announcements and sounds of the turn, in order; nothing
// else of the window exists here.
class RecordingTurnView final : public TurnView {
 public:
  std::vector<std::string> events;
  void announce(Announcement a, bool) override { events.push_back("announce" + std::to_string(announcement_code(a))); }
  void play_wave(const std::string& file) override { events.push_back("sound:" + file); }
  void play_mci_sound(const std::string& file) override { events.push_back("sound:" + file); }
  void play_step_sound() override { play_wave(std::string(texts::step_sound)); }
  void set_message_line(const std::string&) override {}
  void repaint_message_line() override {}
  void draw_board() override {}
  void hide_move_markers() override {}
  void show_move_markers() override {}
  void set_clock_timer_enabled(bool) override {}
  void set_progress_max(int) override {}
  void set_progress_value(int) override {}
  void add_computer_time(double) override {}
  double time_of_day() override { return 0; }
};

}  // namespace

int cmd_turn(const Args& args) {
  if (args.size() != 1 && args.size() != 3) return fail(words().text("usage: zelvo-cli turn GAME.zvc [--level 0|1|2]"));
  std::int16_t level = 1;
  if (args.size() == 3) {
    if (args[1] != "--level") return fail(words().fill("unknown option: {1}", {args[1]}));
    if (args[2] != "0" && args[2] != "1" && args[2] != "2") return fail(words().fill("--level must be 0, 1 or 2: {1}", {args[2]}));
    level = static_cast<std::int16_t>(args[2][0] - '0');
  }

  std::string error;
  const auto loaded = load_game(args[0], error);
  if (!loaded) return fail(error);
  BoardState& s = loaded->board;

  SearchState ss;
  ss.level = static_cast<Level>(level);
  RecordingTurnView view;
  const TurnResult turn = show_computer_turn(s, ss, view, [](BoardState& b, SearchState& search,
                                                              const TurnProgressCallback& progress) {
    return computer_move(b, search, progress);
  });

  std::string events;
  for (const auto& e : view.events) events += (events.empty() ? "" : ",") + e;

  std::printf("root_count %d\n", ss.root_count);
  std::printf("best_score %.6f\n", ss.best_score);
  // best_score moves off -30000 only when a candidate is accepted.
  std::printf("best_index %d\n", ss.best_score != -30000 ? ss.best_index : -1);
  std::printf("fallback %d\n", turn.fallback ? 1 : 0);
  std::printf("outcome %s\n", turn.played ? "played" : "user_wins");
  std::printf("game_state %d\n", s.game_state);
  std::printf("check %d\n", turn.gave_check ? 1 : 0);
  std::printf("events %s\n", events.c_str());
  print_board(stdout, s.main_board);
  if (turn.move.any)
    std::printf("move %s-%s\n", square_name(turn.move.from).c_str(), square_name(turn.move.to).c_str());
  else std::printf("move none\n");
  return 0;
}

}  // namespace zelvo::cli
