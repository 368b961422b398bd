// SPDX-License-Identifier: GPL-3.0-or-later
// play GAME.zvc FROM TO [--level 0|1|2]: one move of the user on a saved game,
// the computer's answer and one tick of the move list, through the very
// code the window drives; the game is saved back to the same file.

#include <cstdio>

#include "cli_common.h"
#include "commands.h"
#include "game/game.h"
#include "game/headless_ports.h"

namespace zelvo::cli {

namespace {

// "E2-E4" for a framed move, "none" for a side without a frame.
std::string frame_text(const Marker& from, const Marker& to) {
  if (!from.visible || !to.visible) return "none";
  return square_name(from.square) + "-" + square_name(to.square);
}

}  // namespace

int cmd_play(const Args& args) {
  const std::string_view usage = words().text("usage: zelvo-cli play GAME.zvc FROM TO [--level 0|1|2]");
  if (args.size() != 3 && args.size() != 5) return fail(usage);
  int from = 0, to = 0;
  if (!parse_square(args[1], from)) return fail(words().fill("FROM must be a square such as e2 or an index 0..63: {1}", {args[1]}));
  if (!parse_square(args[2], to)) return fail(words().fill("TO must be a square such as e4 or an index 0..63: {1}", {args[2]}));
  std::int16_t level = 1;
  if (args.size() == 5) {
    if (args[3] != "--level") return fail(usage);
    if (args[4] == "0") level = 0;
    else if (args[4] == "1") level = 1;
    else if (args[4] == "2") level = 2;
    else return fail(words().fill("the level must be 0, 1 or 2: {1}", {args[4]}));
  }
  const std::string& path = args[0];

  HeadlessPlatform platform;
  std::vector<std::string> events;
  auto game = std::make_unique<Game>(&platform, &platform, nullptr, nullptr);
  game->set_event_log(&events);
  Settings settings;
  settings.level = level;
  game->use_settings(settings);
  game->announcer().load_texts(2);

  // "Aç", with the file chosen already.
  if (!game->open_game_file(path)) return fail(words().fill("cannot read the saved game: {1}", {path}));

  // The move, as the window plays it, and one tick of the move list.
  game->play_move(from, to);
  game->move_list_tick();

  // "Farklı Kaydet" to the same file.
  if (!game->save_game_file(path)) return fail(words().fill("cannot write the saved game: {1}", {path}));

  std::printf("ply %d\n", game->position().ply);
  std::printf("game_state %d\n", game->position().game_state);
  std::string line = "events ";
  for (std::size_t i = 0; i < events.size(); ++i) line += (i ? "," : "") + events[i];
  std::printf("%s\n", line.c_str());
  const ViewModel& w = game->view_model();
  std::printf("status %s\n", w.status_text.c_str());
  if (!w.refusal_reason.empty()) std::printf("reason %s\n", w.refusal_reason.c_str());
  std::printf("markers user %s computer %s\n", frame_text(w.user_from_marker, w.user_to_marker).c_str(),
              frame_text(w.computer_from_marker, w.computer_to_marker).c_str());
  for (const std::string& text : game->view_model().messages) std::printf("list %s\n", text.c_str());
  print_board(stdout, game->position().main_board);
  return 0;
}

}  // namespace zelvo::cli
