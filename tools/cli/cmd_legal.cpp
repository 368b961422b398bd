#include <cstdio>

#include "commands.h"

namespace zelvo::cli {

int cmd_legal(const Args&) {
  std::fputs("zelvo-cli: 'legal' is not built yet\n", stderr);
  return 2;
}

}  // namespace zelvo::cli
