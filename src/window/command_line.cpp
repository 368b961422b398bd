// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zelvo {

namespace {

// Qt's command-line options (QGuiApplication, QApplication and the X11
// platform), without their leading dash; Qt also takes them with two.
constexpr std::array<std::string_view, 16> qt_options_with_value = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "session", "style",
    "stylesheet", "display", "name", "visual"};
// Switches Qt takes without a value; read_command_line skips them and does not consume the
// argument after them.
constexpr std::array<std::string_view, 5> qt_flags = {"reverse", "testability", "widgetcount", "nograb", "dograb"};
// Taken only as -option=value.
constexpr std::array<std::string_view, 2> qt_options_joined = {"style", "stylesheet"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// A lone "-" is not an option, so it falls through and is taken as the game file.
bool is_option(const std::string& a) { return a.size() > 1 && a[0] == '-'; }

// The platform names of a -platform or QT_QPA_PLATFORM value: a list
// separated by ';', each name with ':options' after it.
std::vector<std::string> platform_names(const std::string& value) {
  // Example: "xcb;wayland:foo;" gives {"xcb", "wayland"}. Each item is cut at its first ':', and
  // empty items are dropped, including the one after a trailing ';'. An empty value gives an empty
  // list.
  std::vector<std::string> names;
  std::size_t start = 0;
  // The <= lets the last item be read before start passes the end: that is the text after the
  // final ';', or the whole value when there is none.
  while (start <= value.size()) {
    std::size_t end = value.find(';', start);
    if (end == std::string::npos) end = value.size();
    std::string item = value.substr(start, end - start);
    item = item.substr(0, item.find(':'));
    if (!item.empty()) names.push_back(item);
    start = end + 1;
  }
  return names;
}

// An empty variable counts as unset, as a null one does.
bool set(const char* value) { return value && *value; }

}  // namespace

std::string usage_text() {
  return "Usage: zelvosatranc [QT-OPTIONS] [FILE.zvc]\n"
         "Plays chess against the computer; FILE.zvc, a saved game, is opened at start-up.\n"
         "  -h, --help     show this text\n"
         "  -v, --version  show the version\n"
         "Qt's own options, such as -platform NAME, -display NAME or -style NAME, are also taken\n"
         "(see zelvosatranc(6)).\n";
}

// args[0] is the program name and is skipped. Arguments are read left to right, so -h or -v wins
// only if no earlier argument was refused, and anything after them is never looked at.
Launch read_command_line(const std::vector<std::string>& args) {
  Launch out;
  auto refuse = [&out](std::string line) {
    out.action = LaunchAction::usage_error;
    out.error = std::move(line);
    return out;
  };
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      out.action = LaunchAction::help;
      return out;
    }
    if (a == "-v" || a == "--version") {
      out.action = LaunchAction::version;
      return out;
    }
    if (!is_option(a)) {
      if (out.game_file) return refuse("only one saved game can be opened");
      out.game_file = a;
      continue;
    }
    // Qt options match with one dash or two: "--platform" and "-platform" both give "platform".
    const std::string name = a.substr(a.compare(0, 2, "--") == 0 ? 2 : 1);
    const std::size_t equals = name.find('=');
    // Only style and stylesheet are taken as -name=value. Any other name with '=' misses every
    // list and is refused as unknown.
    if (equals != std::string::npos && listed(qt_options_joined, name.substr(0, equals))) continue;
    if (listed(qt_flags, name)) continue;
    // The next argument is always taken as the value, even when it starts with '-'. If the option
    // is repeated, the last platform or display is kept.
    if (listed(qt_options_with_value, name)) {
      if (i + 1 >= args.size()) return refuse("option " + a + " needs a value");
      const std::string& value = args[++i];
      if (name == "platform") out.platform = value;
      if (name == "display") out.display = value;
      continue;
    }
    return refuse("unknown option " + a);
  }
  return out;
}

std::optional<std::string> missing_display(const Launch& launch, const EnvReader& env) {
  // The order Qt chooses in: the option, the variable, then the session's
  // kind before the default X11.
  std::vector<std::string> platforms;
  if (launch.platform) {
    platforms = platform_names(*launch.platform);
  } else if (set(env("QT_QPA_PLATFORM"))) {
    platforms = platform_names(env("QT_QPA_PLATFORM"));
  } else {
    const char* session = env("XDG_SESSION_TYPE");
    if (session && std::string_view(session) == "wayland") platforms.push_back("wayland");
    platforms.push_back("xcb");
  }
  const bool x11 = launch.display || set(env("DISPLAY"));
  const bool wayland = set(env("WAYLAND_DISPLAY"));
  // Platforms are tried in list order, and the first usable one ends the search. Example:
  // "wayland;xcb" with only DISPLAY set skips wayland and stops at xcb. An empty list reaches the
  // message.
  for (const std::string& p : platforms) {
    if (p == "xcb") {
      if (x11) return std::nullopt;
    } else if (p.rfind("wayland", 0) == 0) {
      if (wayland) return std::nullopt;
    } else {
      return std::nullopt;  // offscreen, a framebuffer, VNC: no display to find beforehand
    }
  }
  return std::string("no display to open the window on (DISPLAY, or WAYLAND_DISPLAY on Wayland, is not set)");
}

}  // namespace zelvo
