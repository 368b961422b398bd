// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game needs from the machine and the window around it, besides
// the sound and music players of sound/players.h: the system services and
// the view. On the desktop the Qt ports give the services and the board
// window is the view; tests and zelvo-cli use the headless versions in
// game/headless_ports.h.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "files/file_places.h"
#include "language/words.h"
#include "settings/settings.h"

namespace zelvo {

// The places of this game's files (files/file_places.h), its settings file
// being settings_file_name.
inline FilePlaces places_beside(const std::string& folder) { return places_beside(folder, settings_file_name); }
inline FilePlaces find_file_places(const std::string& executable, const UserFolders& user) {
  return find_file_places(executable, user, settings_file_name);
}

struct Size {
  double width = 0;
  double height = 0;
};

// What a file dialog of the saved games offers.
struct FileDialogOptions {
  std::string filter;             // "Zelvo Satranç Dosyası (*.zvc)|*.zvc||"
  std::string default_extension;  // "zvc"
};

// The question before a game with moves in no file is replaced, in the
// game's words: "&" marks a button's or the check box's Alt letter.
struct ReplaceQuestion {
  std::string title;
  std::string text;
  std::string replace_button;
  std::string keep_button;  // the default, and what Escape answers
  std::string stop_asking_box;
};
struct ReplaceAnswer {
  bool replace = true;
  bool stop_asking = false;
};

// One game of a file of several, as the list to choose from shows it.
struct GameListRow {
  std::string white, black, event, date, result;
  int moves = 0;  // full moves of its main line
};

// The machine around the game: its files, clock and screens, and the
// modal dialogs and message boxes that stand over the window.
class SystemServices {
 public:
  virtual ~SystemServices() = default;

  // Where the wave files and music lie and where the settings and the
  // quick save are kept (files/file_places.h).
  virtual FilePlaces file_places() = 0;
  // Seconds since midnight, with fractions.
  virtual double time_of_day() = 0;
  // Screen size and the board window's outer size, both in twips.
  virtual Size screen_size_twips() = 0;
  virtual Size window_outer_size_twips() = 0;

  // Modal file dialogs; nullopt when the user cancels.
  virtual std::optional<std::string> open_file_dialog(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> save_file_dialog(const FileDialogOptions& options) = 0;
  // The list of the games of a file, to choose one; nullopt when the user
  // cancels. Without a window to ask in, the first game.
  virtual std::optional<std::size_t> choose_game(const std::vector<GameListRow>& rows) {
    if (rows.empty()) return std::nullopt;
    return 0;
  }

  // Tells the user, in a modal message box, that something they asked for
  // could not be done and why. Returns when the box is closed.
  virtual void show_error(const std::string& title, const std::string& text) = 0;
  // Whether a window whose outer top-left corner stands here (twips) would
  // show its title bar on some screen.
  virtual bool window_place_visible(double left_twips, double top_twips) = 0;
  // Asks, in a modal box, whether the game on the board may be replaced.
  // Services that cannot ask let it go, as the game always did.
  virtual ReplaceAnswer ask_replace_game(const ReplaceQuestion&) { return {}; }

  // The desktop's language (language/language.h) and the texts of a
  // language. Services without a desktop speak Turkish, the language the
  // texts are written in, so a test's words never depend on the machine.
  virtual Language desktop_language() { return Language::turkish; }
  virtual Words words_for(Language language) { return Words(language, {}); }
};

// The window that shows the game: what it is asked to repaint, open and
// close.
class GameView {
 public:
  virtual ~GameView() = default;

  // Repaint requests. board_changed comes at the end of every draw_board and
  // must repaint at once: a move has to be on the screen before the
  // computer's search holds the thread. message_line_changed asks for the
  // message line at once for the same reason. window_data_changed comes at
  // the end of every event handled, for everything else.
  virtual void board_changed() = 0;
  virtual void message_line_changed() = 0;
  virtual void window_data_changed() = 0;
  // Only the name of the piece under the pointer changed: nothing else of
  // the window needs painting again.
  virtual void hover_changed() {}

  // Show the About box; the game has already disabled the board window and
  // enables it again in Game::close_about.
  virtual void show_about() = 0;
  // "Çıkış": the exit steps have run; close the window and end the program.
  virtual void close_window() = 0;
  // The interface's language has changed: every text the window holds of
  // its own (menus, titles, dialogs) is set again from Game::words().
  virtual void language_changed() {}
};

}  // namespace zelvo
