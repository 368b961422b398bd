// SPDX-License-Identifier: GPL-3.0-or-later
// zelvosatranc: the board window with the game behind it, its sounds and
// its music.
//
//   zelvosatranc [FILE.zvc]
//
// A saved game named on the command line (or handed over by the file
// manager) is opened at start-up as "Aç" would open it.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>
#include <QUrl>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "board_window.h"
#include "game/game.h"
#include "qt_ports.h"
#include "trace_players.h"

#if ZELVO_HAVE_SOUND_QT
#include "sound/fluid_music_player.h"
#include "sound/qt_sound_player.h"
#endif

namespace {

// The game tells the player of its own failures in message boxes; whatever
// Qt would print about a missing sound device or font stays unsaid.
void keep_silent(QtMsgType, const QMessageLogContext&, const QString&) {}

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
constexpr int usage_error = 2;

void print_usage(std::FILE* to) {
  std::fprintf(to,
               "Usage: zelvosatranc [FILE.zvc]\n"
               "Plays chess against the computer; FILE.zvc, a saved game, is opened at start-up.\n"
               "  -h, --help     show this text\n"
               "  -v, --version  show the version\n");
}

// --help and --version, answered before Qt looks for a display.
std::optional<int> answer_at_once(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
      print_usage(stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "-v") == 0 || std::strcmp(argv[i], "--version") == 0) {
      std::printf("zelvosatranc %s\n", ZELVO_VERSION);
      return 0;
    }
  }
  return std::nullopt;
}

// The saved game to open, from the arguments left after Qt took its own.
// A file manager may hand over a file: URL instead of a path.
struct Arguments {
  std::optional<QString> game_file;
  std::optional<int> exit_now;  // a usage error
};

Arguments read_arguments(const QStringList& args) {
  Arguments out;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a.startsWith(QLatin1Char('-')) && a != QLatin1String("-")) {
      std::fprintf(stderr, "zelvosatranc: unknown option %s\n", a.toLocal8Bit().constData());
      print_usage(stderr);
      out.exit_now = usage_error;
    } else if (out.game_file) {
      std::fprintf(stderr, "zelvosatranc: only one saved game can be opened\n");
      out.exit_now = usage_error;
    } else {
      const QUrl url(a);
      out.game_file = url.isLocalFile() ? url.toLocalFile() : a;
    }
    if (out.exit_now) break;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = answer_at_once(argc, argv)) return *status;
  std::signal(SIGXFSZ, SIG_IGN);  // an oversized save then fails with EFBIG instead of killing us
  qInstallMessageHandler(keep_silent);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zelvo Satranç"));
  QApplication::setApplicationVersion(QStringLiteral(ZELVO_VERSION));
  // The window belongs to the installed desktop entry: its icon and name on
  // Wayland, where a window names its entry rather than its own icon.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(desktop_id));
  const Arguments arguments = read_arguments(QApplication::arguments());
  if (arguments.exit_now) return *arguments.exit_now;

  // Qt's own words (file dialogs, context menus) in Turkish where the
  // translations are installed.
  QTranslator qt_words;
  if (qt_words.load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qt_words);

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
  // After show, so that a refusal's message box has the window to stand on.
  if (arguments.game_file) game.open_file_argument(arguments.game_file->toStdString());
  return QApplication::exec();
}
