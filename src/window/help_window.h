// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help window: the game's help page, shown by Qt itself so that no web
// browser is needed, with its headings as a contents list and a search
// field. A window of its own: it stays usable beside the board, and while
// the About box holds the board.
//
// Keys: Ctrl+F to the search field, Enter or F3 the next place, Shift+F3
// the one before, Tab between the field, the contents and the page (arrows
// and Page Up/Down scroll it), Escape closes.
//
// It speaks the interface's language: its own words come from the
// catalogue, and it shows the page of that language (help/index.html in
// Turkish, help/LANG/index.html made from the catalogue at build time).

#include <QString>
#include <QWidget>

#include <functional>

#include "language/words.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace zelvo {

class HelpWindow final : public QWidget {
  Q_OBJECT
 public:
  // The help page's file in a language (QtPlatform::help_page_path).
  using PageFinder = std::function<QString(Language)>;

  // `words` are the interface's texts (Game::words()), kept by reference
  // and read again at every opening, as the page is: a change of language
  // shows from the next opening on, or at once through language_changed.
  // A language whose page is missing gets the Turkish page.
  HelpWindow(PageFinder page_for, const Words& words);

  // Reads the page, then shows the window in front with the page focused.
  void open();

  // The window's words again, and, when it is open, the page of the
  // language now in use.
  void language_changed();

  // The page file on view (or looked for, when it is missing).
  const QString& page() const { return page_; }

  // Finds the search field's text after (or before) the current place,
  // going round at the end; marks every place it occurs.
  void find(bool backward);

  QTextBrowser* page_view() const { return page_view_; }
  QLineEdit* search_field() const { return search_; }
  QListWidget* contents() const { return contents_; }
  QLabel* search_result() const { return result_; }

 private:
  void set_words();
  void load();
  void mark_all();
  void show_heading(int row);
  QString say(const char* text) const;

  PageFinder page_for_;
  const Words& words_;
  QString page_;
  QTextBrowser* page_view_;
  QLineEdit* search_;
  QListWidget* contents_;
  QLabel* result_;
  QLabel* search_label_;
  QLabel* contents_label_;
  QPushButton* previous_;
  QPushButton* next_;
  QPushButton* close_;
  bool shown_once_ = false;
};

}  // namespace zelvo
