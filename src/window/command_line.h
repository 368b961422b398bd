// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What zelvosatranc is asked to do by its arguments, decided before Qt is
// started: a wrong option or a missing display is told in words and a
// status, never by Qt aborting. Plain C++, so that it is read before any
// window or toolkit exists.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelvo {

enum class LaunchAction { run, help, version, usage_error };

struct Launch {
  LaunchAction action = LaunchAction::run;
  std::optional<std::string> game_file;  // as given: a path or a file: URL
  std::string error;                     // for usage_error: the one line to print
  std::optional<std::string> platform;   // -platform NAME, when given
  std::optional<std::string> display;    // -display NAME (X11), when given
};

// Reads argv: our own options, Qt's (which Qt takes itself afterwards) with
// their values, and at most one saved game.
Launch read_command_line(const std::vector<std::string>& args);

// The usage text, as --help prints it.
std::string usage_text();

// Where the window system is chosen by the environment; `env` reads a
// variable (nullptr when unset). Returns the one line to print when the
// window system Qt would use has no display to connect to.
using EnvReader = std::function<const char*(const char*)>;
std::optional<std::string> missing_display(const Launch& launch, const EnvReader& env);

}  // namespace zelvo
