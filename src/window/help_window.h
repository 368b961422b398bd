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

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace zelvo {

class HelpWindow final : public QWidget {
  Q_OBJECT
 public:
  // `page` is the help page's file; it is read each time the window opens.
  explicit HelpWindow(QString page);

  // Reads the page, then shows the window in front with the page focused.
  void open();

  // Finds the search field's text after (or before) the current place,
  // going round at the end; marks every place it occurs.
  void find(bool backward);

  QTextBrowser* page_view() const { return page_view_; }
  QLineEdit* search_field() const { return search_; }
  QListWidget* contents() const { return contents_; }
  QLabel* search_result() const { return result_; }

 private:
  void load();
  void mark_all();
  void show_heading(int row);

  QString page_;
  QTextBrowser* page_view_;
  QLineEdit* search_;
  QListWidget* contents_;
  QLabel* result_;
  bool shown_once_ = false;
};

}  // namespace zelvo
