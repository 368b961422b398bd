// SPDX-License-Identifier: GPL-3.0-or-later
// What the game makes of its arguments and its environment before Qt
// starts: our options, Qt's with their values, one saved game, and
// whether there is a display to open.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "command_line.h"

namespace zelvo {
namespace {

Launch read(std::vector<std::string> args) {
  args.insert(args.begin(), "zelvosatranc");
  return read_command_line(args);
}

TEST(CommandLine, OptionsAndTheSavedGame) {
  const struct {
    std::vector<std::string> args;
    LaunchAction action;
    std::string game_file;  // empty: none; looked at only when the game runs
    std::string error;      // for a usage error
  } cases[] = {
      {{}, LaunchAction::run, "", ""},
      {{"game.zvc"}, LaunchAction::run, "game.zvc", ""},
      {{"file:///tmp/a%20b.zvc"}, LaunchAction::run, "file:///tmp/a%20b.zvc", ""},
      {{"-"}, LaunchAction::run, "-", ""},
      // Qt's options, with one dash or two, take their value with them.
      {{"-platform", "offscreen", "game.zvc"}, LaunchAction::run, "game.zvc", ""},
      {{"--style", "Fusion", "-reverse", "-stylesheet=a.qss", "game.zvc"}, LaunchAction::run, "game.zvc", ""},
      {{"-display", ":3", "-name", "x", "-geometry", "+1+1", "-nograb"}, LaunchAction::run, "", ""},
      {{"game.zvc", "--help"}, LaunchAction::help, "", ""},
      {{"-v", "--bogus"}, LaunchAction::version, "", ""},
      {{"--bogus"}, LaunchAction::usage_error, "", "unknown option --bogus"},
      {{"-platformx", "xcb"}, LaunchAction::usage_error, "", "unknown option -platformx"},
      {{"-platform=offscreen"}, LaunchAction::usage_error, "", "unknown option -platform=offscreen"},
      {{"game.zvc", "-platform"}, LaunchAction::usage_error, "", "option -platform needs a value"},
      {{"a.zvc", "b.zvc"}, LaunchAction::usage_error, "", "only one saved game can be opened"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const Launch launch = read(c.args);
    EXPECT_EQ(launch.action, c.action);
    if (c.action == LaunchAction::run) {
      EXPECT_EQ(launch.game_file.value_or(""), c.game_file);
    }
    EXPECT_EQ(launch.error, c.error);
  }
  EXPECT_EQ(read({"-platform", "wayland;xcb"}).platform, "wayland;xcb");
  EXPECT_EQ(read({"--display", ":7"}).display, ":7");
}

TEST(CommandLine, MissingDisplay) {
  using Env = std::map<std::string, std::string>;
  const struct {
    std::vector<std::string> args;
    Env env;
    bool missing;
  } cases[] = {
      {{}, {}, true},
      {{}, {{"DISPLAY", ""}}, true},
      {{}, {{"DISPLAY", ":0"}}, false},
      {{"-display", ":0"}, {}, false},
      // A Wayland session tries Wayland first, then X11.
      {{}, {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false},
      {{}, {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{}, {{"QT_QPA_PLATFORM", "wayland"}}, true},
      {{}, {{"QT_QPA_PLATFORM", "wayland:option;xcb"}, {"DISPLAY", ":1"}}, false},
      // Platforms without a display server are Qt's to judge.
      {{}, {{"QT_QPA_PLATFORM", "offscreen"}}, false},
      {{"-platform", "offscreen"}, {{"QT_QPA_PLATFORM", "xcb"}}, false},
      {{"-platform", "xcb"}, {{"QT_QPA_PLATFORM", "offscreen"}}, true},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
    SCOPED_TRACE(shown);
    const auto problem = missing_display(read(c.args), [&c](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(problem.has_value(), c.missing);
  }
}

}  // namespace
}  // namespace zelvo
