// zelvo-cli: the game's core driven from scripts and tests, without a window.

#include <csignal>
#include <cstdio>
#include <string>

#include "commands.h"

namespace {

constexpr const char* usage =
    "usage: zelvo-cli legal GAME.zvc FROM TO\n"
    "       zelvo-cli turn GAME.zvc [--level 0|1|2]\n"
    "       zelvo-cli new GAME.zvc\n"
    "       zelvo-cli play GAME.zvc FROM TO [--level 1|2]\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace zelvo::cli;
  std::signal(SIGXFSZ, SIG_IGN);  // an oversized save then fails with EFBIG instead of killing us
  if (argc < 2) {
    std::fputs(usage, stderr);
    return 2;
  }
  const std::string command = argv[1];
  const Args args(argv + 2, argv + argc);
  if (command == "legal") return cmd_legal(args);
  if (command == "turn") return cmd_turn(args);
  if (command == "new") return cmd_new(args);
  if (command == "play") return cmd_play(args);
  std::fprintf(stderr, "zelvo-cli: unknown command '%s'\n", command.c_str());
  std::fputs(usage, stderr);
  return 2;
}
