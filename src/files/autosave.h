// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game left on the board at exit is kept in a file of its own beside
// the quick save, so that "Son Oyuna Devam Et" can bring it back. It has the
// saved-game format; the quick-save slot itself is never touched.

#include <string>

namespace zelvo {

inline constexpr const char* autosave_name = "ZelvoSatrancSonOyun.dat";

// The autosave file in the folder that holds `quick_save_path`.
std::string autosave_path(const std::string& quick_save_path);

}  // namespace zelvo
