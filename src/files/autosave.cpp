// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/autosave.h"

#include <filesystem>

namespace zelvo {

std::string autosave_path(const std::string& quick_save_path) {
  // A bare file name has an empty parent, so the result is the autosave name alone, relative to
  // the current folder.
  const std::filesystem::path folder = std::filesystem::path(quick_save_path).parent_path();
  return (folder / autosave_name).string();
}

}  // namespace zelvo
