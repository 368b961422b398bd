#include <cstdio>

#include "commands.h"

namespace zelvo::cli {

int cmd_play(const Args&) {
  std::fputs("zelvo-cli: 'play' is not built yet\n", stderr);
  return 2;
}

}  // namespace zelvo::cli
