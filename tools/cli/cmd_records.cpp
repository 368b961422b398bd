// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that hand a game to other chess programs and take a
// position from them:
//   pgn GAME.zvc [--level 0|1|2]   the game as PGN, as the game exports it
//   fen GAME.zvc [--ply N]         the FEN record of ply N (default: the last)
//   from-fen "FEN" GAME.zvc        a saved game whose ply 0 is that position

#include <cstdio>
#include <memory>

#include "cli_common.h"
#include "commands.h"
#include "records/fen.h"
#include "records/pgn.h"
#include "records/saved_game.h"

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

}  // namespace

int cmd_pgn(const Args& args) {
  constexpr const char* usage = "usage: zelvo-cli pgn GAME.zvc [--level 0|1|2]";
  if (args.size() != 1 && args.size() != 3) return fail(usage);
  PgnHeader header;
  header.date = pgn_date_today();
  if (args.size() == 3) {
    if (args[1] != "--level") return fail(usage);
    if (!parse_number(args[2], 0, 2, header.level)) return fail("the level must be 0, 1 or 2: " + args[2]);
  }
  std::string error;
  const auto loaded = load_game(args[0], error);
  if (!loaded) return fail(error);
  const std::string text = pgn_text(loaded->board.board_history, loaded->records, loaded->board.ply, header);
  std::fputs(text.c_str(), stdout);
  return 0;
}

int cmd_fen(const Args& args) {
  constexpr const char* usage = "usage: zelvo-cli fen GAME.zvc [--ply N]";
  if (args.size() != 1 && args.size() != 3) return fail(usage);
  std::string error;
  const auto loaded = load_game(args[0], error);
  if (!loaded) return fail(error);
  int ply = loaded->board.ply;
  if (args.size() == 3) {
    if (args[1] != "--ply") return fail(usage);
    if (!parse_number(args[2], 0, loaded->board.ply, ply))
      return fail("--ply must be a ply of the game, 0.." + std::to_string(loaded->board.ply) + ": " + args[2]);
  }
  std::printf("%s\n", fen_of_ply(loaded->board.board_history, loaded->records, ply).c_str());
  return 0;
}

int cmd_from_fen(const Args& args) {
  if (args.size() != 2) return fail("usage: zelvo-cli from-fen \"FEN\" GAME.zvc");
  std::string error;
  const auto position = read_fen(args[0], error);
  if (!position) return fail("the FEN record is refused: " + error);

  auto history = std::make_unique<BoardHistory>();
  auto records = std::make_unique<PlyRecords>();
  (*history)[0] = position->board;
  PlyRecord& start = (*records)[0];
  start.user_castle1 = position->castling.user_king_side;
  start.user_castle2 = position->castling.user_queen_side;
  start.comp_castle1 = position->castling.comp_king_side;
  start.comp_castle2 = position->castling.comp_queen_side;
  if (const FileWriteResult written = write_game_file(args[1], 0, *history, *records); !written)
    return fail("cannot write the saved game (" + file_error_reason(written.error) + "): " + args[1]);
  return 0;
}

}  // namespace zelvo::cli
