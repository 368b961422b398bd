// SPDX-License-Identifier: GPL-3.0-or-later
// zelvosatranc: the board window with the game behind it, its sounds and
// its music.
//
//   zelvosatranc [QT-OPTIONS] [FILE.zvc]
//
// A saved game named on the command line (or handed over by the file
// manager) is opened at start-up as "Aç" would open it.

#include <QApplication>
#include <QSocketNotifier>
#include <QUrl>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board_window.h"
#include "command_line.h"
#include "game/game.h"
#include "qt_ports.h"
#include "qt_words.h"
#include "trace_players.h"

#if ZELVO_HAVE_SOUND_QT
#include "sound/fluid_music_player.h"
#include "sound/qt_sound_player.h"
#endif

namespace {

constexpr int no_display_status = 1;
constexpr int usage_status = 2;

// Qt's words while the application starts are held back: when the start
// fails for want of a display, the player reads one line of ours instead
// of Qt's page and an abort. Once the application stands they go out as Qt
// would print them, through its logging rules (QT_LOGGING_RULES).
// Qt's handler takes no user data, so this one state lives at file scope.
struct HeldMessage {
  QtMsgType type;
  // Qt's own literals and its categories' names, alive for the whole run.
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};
struct StartupMessages {
  QtMessageHandler qt_default = nullptr;
  std::vector<HeldMessage> held;
  std::string display;   // named in the line said when none can be opened
  std::string platform;  // -platform or QT_QPA_PLATFORM, when either names one
};
StartupMessages startup;

void pass_on_messages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    if (startup.platform.empty() || startup.platform == "xcb")
      std::fprintf(stderr, "zelvosatranc: cannot open a window on the display \"%s\"\n", startup.display.c_str());
    else
      std::fprintf(stderr, "zelvosatranc: cannot open a window with the platform \"%s\"\n", startup.platform.c_str());
    std::_Exit(no_display_status);
  }
  startup.held.push_back({type, context.file, context.line, context.function, context.category, text});
}

// Qt's own handler takes over again, after the held messages.
void started() {
  qInstallMessageHandler(startup.qt_default);
  for (const HeldMessage& m : startup.held)
    qt_message_output(m.type, QMessageLogContext(m.file, m.line, m.function, m.category), m.text);
  startup.held.clear();
}

// A request to end (the session logging out, a service manager stopping
// us, Ctrl+C in a terminal) must save like a normal exit, but nothing that
// writes files may run inside a signal handler. The handler only writes a
// byte to this socket; the event loop sees it and runs the normal exit.
int end_request_socket[2] = {-1, -1};

void request_end(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(end_request_socket[1], &byte, 1);
}

// Arms the handler for the usual ending signals; `on_request` runs on the
// event loop's thread when one arrives.
template <class Callback>
void watch_end_requests(QObject* owner, Callback on_request) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, end_request_socket) != 0) return;
  auto* notifier = new QSocketNotifier(end_request_socket[0], QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [notifier, on_request] {
    char byte = 0;
    [[maybe_unused]] const auto got = ::read(end_request_socket[0], &byte, 1);
    notifier->setEnabled(false);  // one exit is enough
    on_request();
  });
  struct sigaction action = {};
  action.sa_handler = request_end;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

constexpr const char* desktop_id = "io.github.zelvo.Satranc";

}  // namespace

int main(int argc, char** argv) {
  // Everything that can be answered without a window is answered before Qt
  // starts.
  const zelvo::Launch launch = zelvo::read_command_line(std::vector<std::string>(argv, argv + argc));
  switch (launch.action) {
    case zelvo::LaunchAction::help: std::fputs(zelvo::usage_text().c_str(), stdout); return 0;
    case zelvo::LaunchAction::version: std::printf("zelvosatranc %s\n", ZELVO_VERSION); return 0;
    case zelvo::LaunchAction::usage_error:
      std::fprintf(stderr, "zelvosatranc: %s\n", launch.error.c_str());
      std::fputs(zelvo::usage_text().c_str(), stderr);
      return usage_status;
    case zelvo::LaunchAction::run: break;
  }
  if (const auto problem = zelvo::missing_display(launch, [](const char* name) { return std::getenv(name); })) {
    std::fprintf(stderr, "zelvosatranc: %s\n", problem->c_str());
    return no_display_status;
  }
  std::signal(SIGXFSZ, SIG_IGN);  // an oversized save then fails with EFBIG instead of killing us
  auto variable = [](const char* name) { return std::string(std::getenv(name) ? std::getenv(name) : ""); };
  startup.display = launch.display ? *launch.display : variable("DISPLAY");
  startup.platform = launch.platform ? *launch.platform : variable("QT_QPA_PLATFORM");
  startup.qt_default = qInstallMessageHandler(pass_on_messages);
  // The window class (WM_CLASS) on X11 is the application's name when the
  // first window is made: plain ASCII, matching the desktop entry's
  // StartupWMClass, so that docks group the window with its launcher. Once
  // the window stands, the name is the game's own again (screen readers say
  // it).
  QApplication::setApplicationName(QStringLiteral("zelvosatranc"));
  QApplication app(argc, argv);
  started();
  QApplication::setApplicationVersion(QStringLiteral(ZELVO_VERSION));
  // The window belongs to the installed desktop entry: its icon and name on
  // Wayland, where a window names its entry rather than its own icon.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(desktop_id));
  std::optional<QString> game_file;
  if (launch.game_file) {
    // A file manager may hand over a file: URL instead of a path.
    const QString given = QString::fromLocal8Bit(launch.game_file->c_str());
    const QUrl url(given);
    game_file = url.isLocalFile() ? url.toLocalFile() : given;
  }

#if ZELVO_HAVE_SOUND_QT
  const auto output = zelvo::AudioOutput::system();
  zelvo::QtSoundPlayer sound(output);
  zelvo::FluidMusicPlayer music(output);
  zelvo::SoundPlayer* sound_player = &sound;
  zelvo::MusicPlayer* music_player = &music;
#else
  zelvo::SoundPlayer* sound_player = nullptr;
  zelvo::MusicPlayer* music_player = nullptr;
#endif
  const char* trace = std::getenv("ZELVO_TRACE");
  std::optional<zelvo::TracingSoundPlayer> traced_sound;
  std::optional<zelvo::TracingMusicPlayer> traced_music;
  if (trace && std::strcmp(trace, "1") == 0) {
    sound_player = &traced_sound.emplace(sound_player);
    music_player = &traced_music.emplace(music_player);
  }

  zelvo::QtPlatform platform;
  zelvo::Game game(&platform, nullptr, sound_player, music_player);
  zelvo::BoardWindow window(game, platform);  // the game's view from here on
  window.load();
  // Qt's own words (file dialogs, context menus) in the game's language:
  // Turkish where Qt's translations are installed.
  platform.use_qt_translations(game.words().language());
  watch_end_requests(&app, [&] {
    // No one may be there to close a message box: a failed save goes to
    // the standard error instead.
    platform.set_error_sink([](const std::string& title, const std::string& text) {
      std::fprintf(stderr, "zelvosatranc: %s: %s\n", title.c_str(), text.c_str());
    });
    window.close();  // the exit steps, as the title bar's close runs them
    QApplication::exit(0);  // leaves any dialog's loop as well as the main one
  });
  window.show();
  // The name assistive technology reports, in the interface's language.
  QApplication::setApplicationName(zelvo::qstr(game.words().text("Zelvo Satranç")));
  // After show, so that a refusal's message box has the window to stand on.
  if (game_file) game.open_file_argument(game_file->toStdString());
  return QApplication::exec();
}
