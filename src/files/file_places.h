// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game finds its read-only data (sounds, music, help page) and
// where it keeps the files it writes (settings, quick save). Start-up asks
// this unit once; nothing else assembles these paths. The settings file's
// name is the settings' own business, so the caller passes it in.
//
// Two layouts exist. Run from the build folder (or from any folder that
// holds a copy of the program with its data), everything lies beside the
// program. Installed under a prefix (PREFIX/bin/zelvosatranc), the data
// lies in PREFIX/share/zelvosatranc and the written files follow the
// user's XDG base folders, since the program's folder is not the user's to
// write. A settings file standing beside an installed program marks a
// portable copy, which keeps its files beside the program.

#include <string>

namespace zelvo {

struct FilePlaces {
  std::string data_dir;       // the wave files, "1.mid", help/index.html
  std::string settings_file;  // the full path of the settings file
  std::string save_dir;       // the folder of the quick-save file
  bool installed = false;     // data found under PREFIX/share
};

// The parts of the environment the places depend on, as the process found
// them; empty when unset.
struct UserFolders {
  std::string home;         // $HOME
  std::string config_home;  // $XDG_CONFIG_HOME
  std::string data_home;    // $XDG_DATA_HOME
};

// Reads HOME, XDG_CONFIG_HOME and XDG_DATA_HOME through `lookup` (getenv).
UserFolders user_folders_from(const char* (*lookup)(const char*));

// Everything in one folder: the build folder, a portable copy, the tests.
// `settings_name` is the settings file's name without a folder.
FilePlaces places_beside(const std::string& folder, const std::string& settings_name);

// The places for the program at `executable` (an absolute path, links
// already followed) and the user described by `user`. A file called
// `settings_name` beside an installed program marks a portable copy.
FilePlaces find_file_places(const std::string& executable, const UserFolders& user,
                            const std::string& settings_name);

// Creates the folders above `file` that are missing. Returns 0, or the
// errno that stopped it. Written files call it first, so the XDG folders
// appear with the first save and not before.
int make_folder_for(const std::string& file);

}  // namespace zelvo
