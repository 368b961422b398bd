// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's system services on Qt: the file places, the time of day, the
// screen and window sizes in twips, the saved-game file dialogs and the
// error message box. The board window is the game's view itself.

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/ports.h"

class QTranslator;
class QWidget;

namespace zelvo {

// A dialog filter of the form "Text (*.x)|*.x||" as Qt writes it:
// "Text (*.x)". A pair whose text does not name its pattern gets it added.
QString qt_file_filter(const std::string& filter);

class QtPlatform : public SystemServices {
 public:
  // An empty `program_dir` means the places found for the running
  // executable and the user's environment; tests pass a folder of their own
  // so that data, settings and quick saves all lie there.
  explicit QtPlatform(std::string program_dir = {});
  ~QtPlatform() override;

  // The board window: what the dialogs and message boxes stand over, and
  // whose outer size window_outer_size_twips gives.
  void attach(QWidget* window) { window_ = window; }
  // The game's words, in which the dialogs and message boxes speak; kept
  // by reference, since the game changes them in place. Turkish until told.
  void use_words(const Words* words) { words_ = words ? words : &turkish_; }
  // Qt's own words (file dialogs, context menus) in `language`: its Turkish
  // translations where they are installed; English is Qt's own.
  void use_qt_translations(Language language);

  // Replaces the modal file dialogs, for tests: called with the options and
  // whether it is the save form; nullopt is a cancel.
  using FileDialog = std::function<std::optional<std::string>(const FileDialogOptions&, bool save)>;
  void set_file_dialog(FileDialog dialog) { file_dialog_ = std::move(dialog); }

  // Replaces the message box of show_error, for tests and for an exit
  // asked for by the session, when no one is there to close a box.
  using ErrorSink = std::function<void(const std::string& title, const std::string& text)>;
  void set_error_sink(ErrorSink sink) { error_sink_ = std::move(sink); }

  // Replaces the question before a game is replaced, for tests.
  using ReplaceAsker = std::function<ReplaceAnswer(const ReplaceQuestion&)>;
  void set_replace_asker(ReplaceAsker asker) { replace_asker_ = std::move(asker); }

  // The help page shipped with the program's data, which the help window
  // shows: help/index.html in Turkish, help/LANG/index.html in another
  // language.
  QString help_page_path(Language language = Language::turkish) const;

  FilePlaces file_places() override { return places_; }
  double time_of_day() override;
  Size screen_size_twips() override;
  Size window_outer_size_twips() override;
  std::optional<std::string> open_file_dialog(const FileDialogOptions& options) override;
  std::optional<std::string> save_file_dialog(const FileDialogOptions& options) override;
  void show_error(const std::string& title, const std::string& text) override;
  ReplaceAnswer ask_replace_game(const ReplaceQuestion& question) override;
  std::optional<std::size_t> choose_game(const std::vector<GameListRow>& rows) override;
  // Replaces the list of games, for tests.
  using GameChooser = std::function<std::optional<std::size_t>(const std::vector<GameListRow>&)>;
  void set_game_chooser(GameChooser chooser) { game_chooser_ = std::move(chooser); }
  bool window_place_visible(double left_twips, double top_twips) override;
  // The desktop's language from the environment, and the catalogue of a
  // language found beside the running program (or installed with it): a
  // test's own data folder holds none.
  Language desktop_language() override;
  Words words_for(Language language) override;

 private:
  std::optional<std::string> run_file_dialog(const FileDialogOptions& options, bool save);

  FilePlaces places_;
  QWidget* window_ = nullptr;
  FileDialog file_dialog_;
  ErrorSink error_sink_;
  ReplaceAsker replace_asker_;
  GameChooser game_chooser_;
  QString last_folder_;  // where the next file dialog opens
  Words turkish_;
  const Words* words_ = &turkish_;
  std::unique_ptr<QTranslator> qt_translator_;  // installed while it lives
};

}  // namespace zelvo
