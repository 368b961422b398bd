// zelvosatranc: the board window with the game behind it, its sounds and
// its music.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <csignal>
#include <memory>

#include "board_window.h"
#include "game/game.h"
#include "qt_ports.h"

#if ZELVO_HAVE_SOUND_QT
#include "sound/fluid_music_player.h"
#include "sound/qt_sound_player.h"
#endif

namespace {

// The game never reports a failure, on the screen or in a log: whatever
// Qt would print about a missing sound device or font stays unsaid.
void keep_silent(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // an oversized save then fails with EFBIG instead of killing us
  qInstallMessageHandler(keep_silent);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zelvo Satranç"));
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

  zelvo::QtPlatform platform;
  zelvo::Game game(&platform, sound_player, music_player);
  zelvo::BoardWindow window(game, platform);
  window.load();
  window.show();
  return QApplication::exec();
}
