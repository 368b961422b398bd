// SPDX-License-Identifier: GPL-3.0-or-later
// zelvo-cli: the game's core driven from scripts and tests, without a window.

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli_common.h"
#include "commands.h"

#ifndef ZELVO_VERSION
// The version that --version prints when the build defines none.
#define ZELVO_VERSION "unknown"
#endif

namespace {

// Translated where they are written: the usage and the help in English,
// the level names in Turkish, as they read in the Turkish interface.
constexpr const char* usage = N_(
    "usage: zelvo-cli legal GAME.zvc FROM TO\n"
    "       zelvo-cli turn GAME.zvc [--level 0|1|2]\n"
    "       zelvo-cli new GAME.zvc\n"
    "       zelvo-cli play GAME.zvc FROM TO [--level 0|1|2]\n"
    "       zelvo-cli pgn GAME.zvc [--level 0|1|2]\n"
    "       zelvo-cli fen GAME.zvc [--ply N]\n"
    "       zelvo-cli from-fen \"FEN\" GAME.zvc\n"
    "       zelvo-cli hint GAME.zvc\n"
    "       zelvo-cli review GAME.zvc\n"
    "       zelvo-cli from-pgn FILE.pgn GAME.zvc [--game N] [--level 0|1|2]\n"
    "       zelvo-cli --help | --version\n");

// TRANSLATORS: the level names are those of the game's menu.
constexpr const char* help = N_(
    "\n"
    "Squares are named (e2) or given as indices 0..63, a8 = 0 to h1 = 63.\n"
    "  legal     whether the user's move FROM-TO is allowed in the saved game\n"
    "  turn      the computer's answer to the saved game, nothing written\n"
    "  new       writes a new game\n"
    "  play      plays the user's move FROM-TO and the computer's answer, and\n"
    "            saves the game back\n"
    "  pgn       prints the game as PGN (the level names the computer player)\n"
    "  fen       prints the FEN record of ply N, by default the last\n"
    "  from-fen  writes a saved game that starts from the position of a FEN\n"
    "            record with White, the player, to move\n"
    "  hint      the best move for White in the last position: hint FROM-TO,\n"
    "            reason TEXT, score N (centipawns from White's side) or mate N\n"
    "  review    one line per user move: ply N MOVE MARK BEST SCORE\n"
    "  from-pgn  writes game N (from 1) of a PGN file as a saved game; prints\n"
    "            'plies N' and, where a move could not be taken,\n"
    "            'stopped NUMBER MOVE REASON'; a last move of White's is\n"
    "            answered by the computer at the level\n"
    "Levels: 0 Çok Kolay, 1 Kolay, 2 Zor. Errors exit with status 2."
    "\n");

}  // namespace

// Dispatches on the first word after the program name. With no words at all, the usage goes to
// standard error with status 2. Otherwise the word names a command, which is handed the remaining
// words, and its status is returned unchanged.
int main(int argc, char** argv) {
  using namespace zelvo::cli;
  std::signal(SIGXFSZ, SIG_IGN);  // an oversized save then fails with EFBIG instead of killing us
  // The text is written by its size rather than as a C string, since a string_view taken from the
  // catalogue need not end in a null character.
  const auto put = [](std::string_view text, std::FILE* out) { std::fwrite(text.data(), 1, text.size(), out); };
  if (argc < 2) {
    put(words().text(usage), stderr);
    return 2;
  }
  // args holds argv[2] up to argc, so a command sees only the words after its own name, and
  // possibly none.
  const std::string command = argv[1];
  const Args args(argv + 2, argv + argc);
  // Asked-for help goes to standard output with status 0, unlike the usage after a wrong call,
  // which goes to standard error.
  if (command == "--help" || command == "-h") {
    put(words().text(usage), stdout);
    put(words().text(help), stdout);
    return 0;
  }
  if (command == "--version") {
    std::printf("zelvo-cli %s\n", ZELVO_VERSION);
    return 0;
  }
  // The names are compared exactly, so a word such as "Play" or "--Help" reaches the
  // unknown-command branch below.
  if (command == "legal") return cmd_legal(args);
  if (command == "turn") return cmd_turn(args);
  if (command == "new") return cmd_new(args);
  if (command == "play") return cmd_play(args);
  if (command == "pgn") return cmd_pgn(args);
  if (command == "fen") return cmd_fen(args);
  if (command == "from-fen") return cmd_from_fen(args);
  if (command == "hint") return cmd_hint(args);
  if (command == "review") return cmd_review(args);
  if (command == "from-pgn") return cmd_from_pgn(args);
  // The status fail returns is not used here: the full usage follows on standard error and 2 is
  // returned.
  fail(words().fill("unknown command '{1}'", {command}));
  put(words().text(usage), stderr);
  return 2;
}
