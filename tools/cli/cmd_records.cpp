// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that hand a game to other chess programs and take a
// position from them:
//   pgn GAME.zvc [--level 0|1|2]   the game as PGN, as the game exports it
//   fen GAME.zvc [--ply N]         the FEN record of ply N (default: the last)
//   from-fen "FEN" GAME.zvc        a saved game that starts at that position
//   from-pgn FILE.pgn GAME.zvc [--game N] [--level L]
//                                  a game of a PGN file as a saved game

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli_common.h"
#include "commands.h"
#include "records/fen.h"
#include "records/pgn.h"
#include "records/saved_game.h"
#include "game/game.h"
#include "game/headless_ports.h"
#include "game/pgn_import.h"
#include "records/pgn_reader.h"

namespace zelvo::cli {

namespace {

bool parse_number(const std::string& text, int lowest, int highest, int& value) {
  if (text.empty() || text.size() > 3) return false;
  int v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  if (v < lowest || v > highest) return false;
  value = v;
  return true;
}

// A reason given by the readers and writers below, in the interface's
// language where the catalogue holds it.
std::string reason(const std::string& turkish) { return std::string(words().text(turkish)); }

}  // namespace

int cmd_pgn(const Args& args) {
  const std::string_view usage = words().text("usage: zelvo-cli pgn GAME.zvc [--level 0|1|2]");
  if (args.size() != 1 && args.size() != 3) return fail(usage);
  PgnHeader header;
  header.date = pgn_date_today();
  if (args.size() == 3) {
    if (args[1] != "--level") return fail(usage);
    if (!parse_number(args[2], 0, 2, header.level))
      return fail(words().fill("the level must be 0, 1 or 2: {1}", {args[2]}));
  }
  std::string error;
  const auto loaded = load_game(args[0], error);
  if (!loaded) return fail(error);
  // The standard output scripts read stays the same in every language: the
  // words of the PGN are Turkish.
  const std::string text = pgn_text(loaded->board.board_history, loaded->records, loaded->board.ply, header);
  std::fputs(text.c_str(), stdout);
  return 0;
}

int cmd_fen(const Args& args) {
  const std::string_view usage = words().text("usage: zelvo-cli fen GAME.zvc [--ply N]");
  if (args.size() != 1 && args.size() != 3) return fail(usage);
  std::string error;
  const auto loaded = load_game(args[0], error);
  if (!loaded) return fail(error);
  int ply = loaded->board.ply;
  if (args.size() == 3) {
    if (args[1] != "--ply") return fail(usage);
    if (!parse_number(args[2], 0, loaded->board.ply, ply))
      return fail(words().fill("--ply must be a ply of the game, 0..{1}: {2}",
                               {std::to_string(loaded->board.ply), args[2]}));
  }
  std::printf("%s\n", fen_of_ply(loaded->board.board_history, loaded->records, ply).c_str());
  return 0;
}

int cmd_from_fen(const Args& args) {
  if (args.size() != 2) return fail(words().text("usage: zelvo-cli from-fen \"FEN\" GAME.zvc"));
  std::string error;
  const auto position = read_fen(args[0], error);
  if (!position) return fail(words().fill("the FEN record is refused: {1}", {reason(error)}));

  auto history = std::make_unique<BoardHistory>();
  auto records = std::make_unique<PlyRecords>();
  const int n = start_history_at(*position, *history, *records);
  if (const FileWriteResult written = write_game_file(args[1], n, *history, *records); !written)
    return fail(words().fill("cannot write the saved game ({1}): {2}",
                             {reason(file_error_reason(written.error)), args[1]}));
  return 0;
}

int cmd_from_pgn(const Args& args) {
  const std::string_view usage =
      words().text("usage: zelvo-cli from-pgn FILE.pgn GAME.zvc [--game N] [--level 0|1|2]");
  if (args.size() != 2 && args.size() != 4 && args.size() != 6) return fail(usage);
  int game_number = 1, level = 1;
  for (std::size_t i = 2; i + 1 < args.size(); i += 2) {
    if (args[i] == "--game") {
      const std::string& n = args[i + 1];
      game_number = n.size() <= 6 && n.find_first_not_of("0123456789") == std::string::npos ? std::atoi(n.c_str()) : 0;
      if (game_number < 1)
        return fail(words().fill("--game must be a game's number from 1: {1}", {args[i + 1]}));
    } else if (args[i] == "--level") {
      if (!parse_number(args[i + 1], 0, 2, level))
        return fail(words().fill("the level must be 0, 1 or 2: {1}", {args[i + 1]}));
    } else {
      return fail(usage);
    }
  }
  std::string error;
  const auto file = read_pgn_file(args[0], error);
  if (!file) return fail(words().fill("cannot read the PGN file ({1}): {2}", {reason(error), args[0]}));
  if (static_cast<std::size_t>(game_number) > file->games.size())
    return fail(words().fill("the file holds {1} games: --game {2}",
                             {std::to_string(file->games.size()), std::to_string(game_number)}));
  const auto imported = import_pgn_game(*file, static_cast<std::size_t>(game_number - 1), error);
  if (!imported) return fail(reason(error));
  const auto stopped = [&imported] {
    const ImportStop& stop = *imported->stop;
    return "stopped " + stop_move_number(stop) + " " + stop.move + " " + stop_reason_word(stop.reason);
  };
  if (imported->stop && imported->moves_taken() == 0)
    return fail(words().fill("not even the first move can be taken: {1}", {stopped()}));

  // Put on the board as the window would, so that a last move of White's
  // is answered by the computer as after a drop.
  HeadlessPlatform platform;
  auto game = std::make_unique<Game>(&platform, &platform, nullptr, nullptr);
  Settings settings;
  settings.level = static_cast<std::int16_t>(level);
  game->use_settings(settings);
  game->announcer().load_texts(2);
  game->install_imported(*imported);
  if (const FileWriteResult written = game->save_game_file(args[1]); !written)
    return fail(words().fill("cannot write the saved game ({1}): {2}",
                             {reason(file_error_reason(written.error)), args[1]}));

  std::printf("plies %d\n", game->position().ply);
  if (imported->stop) std::printf("%s\n", stopped().c_str());
  if (imported->underpromotions > 0) std::printf("queened %d\n", imported->underpromotions);
  return 0;
}

}  // namespace zelvo::cli
