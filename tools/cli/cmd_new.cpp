#include <cstdio>

#include "commands.h"

namespace zelvo::cli {

int cmd_new(const Args&) {
  std::fputs("zelvo-cli: 'new' is not built yet\n", stderr);
  return 2;
}

}  // namespace zelvo::cli
