#include <cstdio>

#include "commands.h"

namespace zelvo::cli {

int cmd_turn(const Args&) {
  std::fputs("zelvo-cli: 'turn' is not built yet\n", stderr);
  return 2;
}

}  // namespace zelvo::cli
