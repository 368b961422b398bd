// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QColor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <utility>

#include "centre_on_screen.h"
#include "help_texts.h"

namespace zelvo {

namespace {

// The contents list holds each heading's place in the document.
constexpr int heading_position_role = Qt::UserRole;

}  // namespace

// A top-level window with no parent, so it stands beside the board. The child widgets are created
// unparented and become this window's children when added to the layouts and the splitter below.
HelpWindow::HelpWindow(PageFinder page_for, const Words& words)
    : QWidget(nullptr, Qt::Window),
      page_for_(std::move(page_for)),
      words_(words),
      page_view_(new QTextBrowser),
      search_(new QLineEdit),
      contents_(new QListWidget),
      result_(new QLabel),
      search_label_(new QLabel),
      contents_label_(new QLabel),
      previous_(new QPushButton),
      next_(new QPushButton),
      close_(new QPushButton) {
  setObjectName(QStringLiteral("help_window"));
  resize(880, 640);

  // The buddy lets the label's & mnemonic move focus to the field.
  search_label_->setBuddy(search_);
  search_->setObjectName(QStringLiteral("help_search"));
  search_->setClearButtonEnabled(true);
  for (QPushButton* button : {previous_, next_, close_}) button->setAutoDefault(false);
  result_->setObjectName(QStringLiteral("help_search_result"));
  result_->setMinimumWidth(140);

  auto* search_row = new QHBoxLayout;
  search_row->addWidget(search_label_);
  search_row->addWidget(search_, 1);
  search_row->addWidget(previous_);
  search_row->addWidget(next_);
  search_row->addWidget(result_);
  search_row->addStretch();
  search_row->addWidget(close_);

  contents_label_->setBuddy(contents_);
  contents_->setObjectName(QStringLiteral("help_contents"));
  contents_->setWordWrap(true);
  contents_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* contents_box = new QWidget;
  auto* contents_column = new QVBoxLayout(contents_box);
  contents_column->setContentsMargins(0, 0, 0, 0);
  contents_column->addWidget(contents_label_);
  contents_column->addWidget(contents_);

  page_view_->setObjectName(QStringLiteral("help_page"));
  page_view_->setOpenLinks(true);
  page_view_->setOpenExternalLinks(false);  // the page is the whole help; nothing leaves the game

  auto* splitter = new QSplitter;
  splitter->addWidget(contents_box);
  splitter->addWidget(page_view_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({240, 640});

  auto* column = new QVBoxLayout(this);
  column->addLayout(search_row);
  column->addWidget(splitter, 1);
  setTabOrder(search_, previous_);
  setTabOrder(previous_, next_);
  setTabOrder(next_, close_);
  setTabOrder(close_, contents_);
  setTabOrder(contents_, page_view_);

  connect(search_, &QLineEdit::textEdited, this, [this] {
    // Each letter typed looks again from the top of the current place.
    QTextCursor at = page_view_->textCursor();
    // Collapsing the selection to its start makes the search begin at the current match. Typing
    // more letters then extends that match in place instead of jumping past it.
    at.setPosition(at.selectionStart());
    page_view_->setTextCursor(at);
    find(false);
  });
  connect(search_, &QLineEdit::returnPressed, this, [this] { find(false); });
  connect(next_, &QPushButton::clicked, this, [this] { find(false); });
  connect(previous_, &QPushButton::clicked, this, [this] { find(true); });
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  connect(contents_, &QListWidget::currentRowChanged, this, &HelpWindow::show_heading);

  // Each key once, though the desktop's own binding may be the same.
  auto key = [this](QKeySequence first, QKeySequence::StandardKey standard, std::function<void()> action) {
    // The given key is removed from the desktop's bindings and put first, so it is the primary
    // shortcut and never listed twice. An empty first keeps only the desktop's bindings.
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    if (!first.isEmpty()) {
      keys.removeAll(first);
      keys.prepend(first);
    }
    auto* a = new QAction(this);
    a->setShortcuts(keys);
    // The keys work anywhere in this window, the search field included.
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, std::move(action));
    addAction(a);
  };
  key({}, QKeySequence::Find, [this] {
    search_->setFocus(Qt::ShortcutFocusReason);
    search_->selectAll();
  });
  key(QKeySequence(Qt::Key_F3), QKeySequence::FindNext, [this] { find(false); });
  key(QKeySequence(Qt::SHIFT | Qt::Key_F3), QKeySequence::FindPrevious, [this] { find(true); });
  key(QKeySequence(Qt::Key_Escape), QKeySequence::Close, [this] { close(); });
  // Every caption is set in set_words, which open and language_changed call again, so the
  // constructor leaves the texts to it.
  set_words();
}

// The length is passed explicitly, so the translated text need not end in a null byte.
QString HelpWindow::say(const char* text) const {
  const std::string_view said = words_.text(text);
  return QString::fromUtf8(said.data(), static_cast<qsizetype>(said.size()));
}

// Every word of the window's own, in the interface's language.
void HelpWindow::set_words() {
  setWindowTitle(say(help_texts::title));
  search_label_->setText(say(help_texts::search_label));
  search_->setPlaceholderText(say(help_texts::search_placeholder));
  previous_->setText(say(help_texts::previous));
  next_->setText(say(help_texts::next));
  close_->setText(say(help_texts::close));
  contents_label_->setText(say(help_texts::contents));
  // The & mnemonic marker is dropped, so screen readers hear the bare word.
  contents_->setAccessibleName(say(help_texts::contents).remove(QLatin1Char('&')));
  page_view_->setAccessibleName(say(help_texts::page_name));
  // This refreshes the result label, whose text is in the window's language.
  mark_all();
}

void HelpWindow::language_changed() {
  set_words();
  // A hidden window is loaded again on its next open, which always reloads.
  if (isVisible()) load();
}

void HelpWindow::open() {
  set_words();
  load();
  // Centred only on the first showing; later openings keep the place the user left it.
  if (!shown_once_) {
    centre_on_screen(*this);
    shown_once_ = true;
  }
  show();
  raise();
  activateWindow();
  page_view_->setFocus(Qt::ActiveWindowFocusReason);
}

void HelpWindow::load() {
  // The list is emptied first, because it is rebuilt from the page now being loaded.
  contents_->clear();
  page_ = page_for_(words_.language());
  // If the Turkish page is unreadable too, page_ keeps the language's own path, and the
  // missing-page message names that file.
  if (!QFileInfo(page_).isReadable() && !words_.turkish()) {
    // A damaged install: the Turkish page is at least the whole help.
    const QString turkish = page_for_(Language::turkish);
    if (QFileInfo(turkish).isReadable()) page_ = turkish;
  }
  if (QFileInfo(page_).isReadable()) {
    page_view_->setSource(QUrl::fromLocalFile(page_));
    page_view_->reload();  // the same file again, as it is now
  } else {
    page_view_->setPlainText(QString::fromStdString(words_.fill(help_texts::page_missing, {page_.toStdString()})));
  }
  const QTextDocument* document = page_view_->document();
  // Only level-2 headings become entries. Each stores its character position in the document,
  // which stays valid until the next load rebuilds the list.
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() != 2) continue;
    auto* item = new QListWidgetItem(block.text().simplified(), contents_);
    item->setData(heading_position_role, block.position());
  }
  mark_all();
}

void HelpWindow::show_heading(int row) {
  const QListWidgetItem* item = contents_->item(row);
  // A row of -1, as when the list is cleared, has no item and is ignored.
  if (!item) return;
  QTextDocument* document = page_view_->document();
  const QTextBlock block = document->findBlock(item->data(heading_position_role).toInt());
  page_view_->setTextCursor(QTextCursor(block));
  // The heading at the top of the view, not merely somewhere in it.
  page_view_->verticalScrollBar()->setValue(
      static_cast<int>(document->documentLayout()->blockBoundingRect(block).top()));
}

void HelpWindow::find(bool backward) {
  const QString text = search_->text();
  // Marks are refreshed first, so the count follows the current text even when nothing is found.
  mark_all();
  if (text.isEmpty()) return;
  // Empty flags search forward and ignore case.
  const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (!page_view_->find(text, flags)) {
    // Round the end of the page.
    QTextCursor from = page_view_->textCursor();
    // From the far end one more search is made. If it also fails, the cursor is left at the start
    // or the end.
    from.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    page_view_->setTextCursor(from);
    page_view_->find(text, flags);
  }
}

// Every place the search text occurs, marked; the count beside the field.
void HelpWindow::mark_all() {
  const QString text = search_->text();
  QList<QTextEdit::ExtraSelection> marks;
  if (!text.isEmpty()) {
    QTextCharFormat marked;
    marked.setBackground(QColor(255, 230, 120));
    // Each search starts after the previous match, so matches never overlap, and case is ignored
    // as in find. Example: "aa" in "aaaa" is counted twice.
    QTextCursor at = page_view_->document()->find(text);
    while (!at.isNull()) {
      marks.append({at, marked});
      at = page_view_->document()->find(text, at);
    }
  }
  page_view_->setExtraSelections(marks);
  // Empty text shows nothing. Otherwise the label gets the translated not-found text, or the count
  // filled into {1}.
  if (text.isEmpty()) result_->clear();
  else if (marks.isEmpty()) result_->setText(say(help_texts::not_found));
  else result_->setText(QString::fromStdString(words_.fill(help_texts::matches, {std::to_string(marks.size())})));
  // The accessible name repeats the label's text, so screen readers announce the result.
  result_->setAccessibleName(result_->text());
}

}  // namespace zelvo
