// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A folder of the harness's own for the files it reads and writes: in memory
// where the system offers it, so the disk is not worn by millions of runs,
// and removed when the harness ends.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace zelvo::fuzz {

class ScratchFolder {
 public:
  ScratchFolder() {
    const std::filesystem::path shm = "/dev/shm";
    dir_ = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
           ("zelvo-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

inline std::string scratch_path(const std::string& name) {
  static const ScratchFolder folder;
  return folder.path(name);
}

inline void put_file(const std::string& path, std::string_view content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
}

// A broken promise of the code under test: stop here, so the fuzzer keeps
// the input.
[[noreturn]] inline void fault() { std::abort(); }

}  // namespace zelvo::fuzz
