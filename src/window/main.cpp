// zelvosatranc: the board window with the game behind it, its sounds and
// its music.
//
//   zelvosatranc [FILE.zvc]
//
// A saved game named on the command line (or handed over by the file
// manager) is opened at start-up as "Aç" would open it.

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <QUrl>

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

constexpr const char* desktop_id = "io.github.zelvo.Satranc";
constexpr int usage_error = 2;

// The game never reports a failure, on the screen or in a log: whatever
// Qt would print about a missing sound device or font stays unsaid.
void keep_silent(QtMsgType, const QMessageLogContext&, const QString&) {}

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
  zelvo::Game game(&platform, sound_player, music_player);
  zelvo::BoardWindow window(game, platform);
  window.load();
  const bool opened = arguments.game_file && game.open_game_file(arguments.game_file->toStdString());
  if (opened) window.refresh();
  window.show();
  if (arguments.game_file && !opened) {
    QMessageBox::warning(&window, QStringLiteral("Zelvo Satranç"),
                         QStringLiteral("\"%1\" açılamadı: bir Zelvo Satranç oyunu değil ya da dosya bozuk.")
                             .arg(QFileInfo(*arguments.game_file).fileName()));
  }
  return QApplication::exec();
}
