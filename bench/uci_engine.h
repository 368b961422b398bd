// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chess program in UCI mode as one long-running child process, spoken to
// through two pipes, line by line.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelvo::bench {

class UciEngine {
 public:
  explicit UciEngine(const std::vector<std::string>& command) {
    int to_child[2], from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      dup2(to_child[0], 0);
      dup2(from_child[1], 1);
      close(to_child[1]);
      close(from_child[0]);
      std::vector<char*> argv;
      for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    in_ = fdopen(to_child[1], "w");
    out_ = fdopen(from_child[0], "r");
  }

  ~UciEngine() {
    send("quit");
    std::fclose(in_);
    std::fclose(out_);
    int status = 0;
    waitpid(pid_, &status, 0);
  }

  UciEngine(const UciEngine&) = delete;
  UciEngine& operator=(const UciEngine&) = delete;

  void send(const std::string& line) {
    std::fputs((line + "\n").c_str(), in_);
    std::fflush(in_);
  }

  // The first line that starts with `prefix`; throws when the program ends.
  std::string wait_for(const std::string& prefix) {
    for (;;) {
      char* line = nullptr;
      std::size_t cap = 0;
      const ssize_t n = getline(&line, &cap, out_);
      if (n < 0) {
        std::free(line);
        throw std::runtime_error("the engine closed its output while waiting for '" + prefix + "'");
      }
      std::string text(line, static_cast<std::size_t>(n));
      std::free(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (text.rfind(prefix, 0) == 0) return text;
    }
  }

  // New game, options set, engine idle.
  void sync() {
    send("isready");
    wait_for("readyok");
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

}  // namespace zelvo::bench
