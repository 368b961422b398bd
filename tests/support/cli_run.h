// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the real zelvo-cli (its path comes from the build as ZELVO_CLI) with
// its output caught in files of a test's own folder.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zelvo::test {

struct CliRun {
  int status = -1;
  std::string out, err;
};

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `args` is pasted into a shell command line: quote paths that need it.
// `environment` is given to env(1) before the program: by default the
// Turkish interface, whatever the machine's locale, so what zelvo-cli
// writes to standard error is the same everywhere.
inline CliRun run_cli(const std::filesystem::path& dir, const std::string& args,
                      const std::string& environment = "LANGUAGE=tr") {
  const auto out = dir / "stdout", err = dir / "stderr";
  const std::string command =
      "env " + environment + " '" ZELVO_CLI "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out), read_file(err)};
}

}  // namespace zelvo::test
