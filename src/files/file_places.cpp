// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_places.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace zelvo {

namespace {

namespace fs = std::filesystem;

constexpr const char* app_folder = "zelvosatranc";

// An XDG variable counts only when it holds an absolute path; a relative
// one is to be ignored, as if unset.
std::string xdg_folder(const std::string& value, const std::string& home, const char* fallback) {
  if (!value.empty() && value.front() == '/') return value;
  if (home.empty()) return {};
  return (fs::path(home) / fallback).string();
}

// The file `name` inside `folder`; a folder given as "" is the current one.
std::string file_in(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace

UserFolders user_folders_from(const char* (*lookup)(const char*)) {
  const auto get = [lookup](const char* name) {
    const char* v = lookup ? lookup(name) : nullptr;
    return v ? std::string(v) : std::string();
  };
  return {get("HOME"), get("XDG_CONFIG_HOME"), get("XDG_DATA_HOME")};
}

FilePlaces places_beside(const std::string& folder, const std::string& settings_name) {
  const std::string dir = folder.empty() ? std::string(".") : folder;
  return {dir, file_in(dir, settings_name), dir, false};
}

FilePlaces find_file_places(const std::string& executable, const UserFolders& user,
                            const std::string& settings_name) {
  const fs::path program_dir = fs::path(executable).parent_path();
  FilePlaces places = places_beside(program_dir.string(), settings_name);

  std::error_code ec;
  const fs::path shared = program_dir.parent_path() / "share" / app_folder;
  if (!fs::is_directory(shared, ec)) return places;  // the build folder
  places.data_dir = shared.lexically_normal().string();
  places.installed = true;

  if (fs::exists(places.settings_file, ec)) return places;  // a portable copy
  const std::string config = xdg_folder(user.config_home, user.home, ".config");
  const std::string data = xdg_folder(user.data_home, user.home, ".local/share");
  // No home at all (a bare service account): beside the program is the only
  // place left to try.
  if (config.empty() || data.empty()) return places;
  places.settings_file = file_in((fs::path(config) / app_folder).string(), settings_name);
  places.save_dir = (fs::path(data) / app_folder).string();
  return places;
}

int make_folder_for(const std::string& file) {
  const fs::path folder = fs::path(file).parent_path();
  if (folder.empty()) return 0;
  // Folder by folder, each new one private to the user (0700), as the XDG
  // rules ask of folders made for a write.
  fs::path built;
  for (const fs::path& part : folder) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  std::error_code ec;
  return fs::is_directory(folder, ec) ? 0 : ENOTDIR;
}

}  // namespace zelvo
