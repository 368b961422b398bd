// SPDX-License-Identifier: GPL-3.0-or-later
#include "move_list_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "qt_words.h"

namespace zelvo {

namespace {

// Each cell keeps the ply it shows under this role. The move-number cells carry -1, so a click on
// them is never reported as a ply.
constexpr int ply_role = Qt::UserRole;

// Scales the clock labels' border, font size and padding by the same factor. At factor 1.5 the
// values are lround(1.5)=2 px for the border and vertical padding, lround(16.5)=17 px for the
// font, and lround(6.0)=6 px for the side padding.
QString time_label_style(double factor) {
  const auto px = [factor](int normal) { return static_cast<int>(std::lround(normal * factor)); };
  return QStringLiteral("QLabel { color: black; background: rgb(192, 255, 255);"
                        " border: %1px solid black; font-weight: bold; font-size: %2px;"
                        " padding: %1px %3px; }")
      .arg(px(1))
      .arg(px(11))
      .arg(px(4));
}

QLabel* time_label(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(QString::fromLatin1(name));
  label->setStyleSheet(time_label_style(1.0));
  return label;
}

// A negative ply gives a cell that is enabled but cannot be selected. The highlight therefore can
// only land on real moves.
QTableWidgetItem* cell(const std::string& text, int ply, Qt::Alignment alignment = Qt::AlignLeft) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setData(ply_role, ply);
  item->setTextAlignment(alignment | Qt::AlignVCenter);
  Qt::ItemFlags flags = Qt::ItemIsEnabled;
  if (ply >= 0) flags |= Qt::ItemIsSelectable;
  item->setFlags(flags);
  return item;
}

}  // namespace

MoveListPanel::MoveListPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("move_list_panel"));
  setFixedWidth(panel_width);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(64, 64, 64));
  setPalette(p);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(4);
  clock_ = time_label("move_list_clock");
  computer_time_ = time_label("move_list_computer_time");
  column->addWidget(clock_);
  column->addWidget(computer_time_);

  // The three columns are the move number, White and Black. Only the number column has a fixed
  // width, which set_scale resizes with the rest.
  table_ = new QTableWidget(0, 3);
  table_->setObjectName(QStringLiteral("move_list"));
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  table_->setColumnWidth(0, 38);
  table_->verticalHeader()->setDefaultSectionSize(20);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setShowGrid(false);
  table_->setAlternatingRowColors(true);
  table_->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: rgb(255, 214, 102);"
                                       " color: black; font-weight: bold; }"));
  column->addWidget(table_, 1);

  // This fills the tooltips and headers. The time labels stay empty until a sheet arrives, because
  // sheet_shown_ is still false.
  set_words(turkish_);

  // A click on a move is only reported here. The mark moves when a later show_sheet brings a
  // ply_on_view that differs from shown_ply_.
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int col) {
    const QTableWidgetItem* item = table_->item(row, col);
    const int ply = item ? item->data(ply_role).toInt() : -1;
    if (ply >= 0) emit ply_clicked(ply);
    else highlight(shown_ply_);  // a click on a number or an empty cell keeps the mark where it was
  });
}

// Only the pointer is kept, so `words` must outlive the panel. Once a sheet has been shown, the
// time labels are rewritten at once in the new language.
void MoveListPanel::set_words(const Words& words) {
  words_ = &words;
  clock_->setToolTip(qstr(words.text("Oyunun saati")));
  computer_time_->setToolTip(qstr(words.text("Bilgisayarın bu oyunda düşündüğü toplam süre")));
  table_->setHorizontalHeaderLabels({QStringLiteral("#"), qstr(words.text("Beyaz")), qstr(words.text("Siyah"))});
  if (sheet_shown_) show_times();
}

// normal_font_ is taken only while the factor is still 1.0, so each later factor scales the
// unscaled font. A 10 px font goes to 15 px at 1.5 and then to 20 px at 2.0, not 30 px.
void MoveListPanel::set_scale(double factor) {
  if (factor == factor_) return;
  if (factor_ == 1.0) normal_font_ = table_->font();
  factor_ = factor;
  const auto px = [factor](int normal) { return static_cast<int>(std::lround(normal * factor)); };
  setFixedWidth(px(panel_width));
  for (QLabel* label : {clock_, computer_time_}) label->setStyleSheet(time_label_style(factor));
  QFont font = normal_font_;
  // A font set in points reports a pixel size of -1, so it is scaled through its point size
  // instead.
  if (font.pixelSize() > 0) font.setPixelSize(px(font.pixelSize()));
  else font.setPointSizeF(font.pointSizeF() * factor);
  table_->setFont(font);
  table_->horizontalHeader()->setFont(font);
  table_->setColumnWidth(0, px(38));
  table_->verticalHeader()->setDefaultSectionSize(px(20));
}

void MoveListPanel::show_sheet(const MoveSheet& sheet) {
  clock_text_ = sheet.clock;
  // The running thinking text is preferred; the computer's total time is shown when that text is
  // empty.
  thinking_ = sheet.computer_thinking.empty() ? sheet.computer_time : sheet.computer_thinking;
  sheet_shown_ = true;
  show_times();
  // The list is rebuilt only when its moves changed: the clock ticks every
  // second, and a rebuild would lose the scroll position each time.
  if (!built_ || sheet.rows != shown_rows_) {
    rebuild(sheet.rows);
    // Reset to the starting value so that the check below marks the ply again on the freshly built
    // items.
    shown_ply_ = -2;
  }
  if (sheet.ply_on_view != shown_ply_) highlight(sheet.ply_on_view);
}

void MoveListPanel::show_times() {
  clock_->setText(qstr(words_->fill("Saat: {1}", {clock_text_})));
  computer_time_->setText(qstr(words_->fill("Bilgisayar düşündü: {1}", {thinking_})));
}

// shown_rows_ is the copy that show_sheet compares against. Old spans are cleared first, because a
// row that spanned before may now hold three separate cells.
void MoveListPanel::rebuild(const std::vector<MoveSheetRow>& rows) {
  built_ = true;
  shown_rows_ = rows;
  table_->clearSpans();
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const MoveSheetRow& row = rows[static_cast<std::size_t>(r)];
    if (row.kind == MoveSheetRow::Kind::moves) {
      table_->setItem(r, 0, cell(std::to_string(row.number) + ".", -1, Qt::AlignRight));
      table_->setItem(r, 1, cell(row.white, row.white_ply));
      table_->setItem(r, 2, cell(row.black, row.black_ply));
    } else {
      // The start and a set-up edit take the whole row, in italics.
      QTableWidgetItem* item = cell(row.white, row.white_ply, Qt::AlignHCenter);
      QFont font = item->font();
      font.setItalic(true);
      item->setFont(font);
      table_->setItem(r, 0, item);
      // These remove any cells left in this row by an earlier build. takeItem hands ownership
      // back, so they are deleted here.
      delete table_->takeItem(r, 1);
      delete table_->takeItem(r, 2);
      table_->setSpan(r, 0, 1, 3);
    }
  }
}

// The scan goes row by row and selects the first item carrying `ply`. When none carries it, the
// selection stays empty and nothing scrolls. shown_ply_ still records `ply`, so show_sheet does
// not try again until the ply on view changes.
void MoveListPanel::highlight(int ply) {
  shown_ply_ = ply;
  table_->clearSelection();
  for (int r = 0; r < table_->rowCount(); ++r)
    for (int c = 0; c < 3; ++c)
      if (QTableWidgetItem* item = table_->item(r, c); item && item->data(ply_role).toInt() == ply) {
        item->setSelected(true);
        scroll_to_mark();
        return;
      }
}

void MoveListPanel::scroll_to_mark() {
  const QList<QTableWidgetItem*> selected = table_->selectedItems();
  // EnsureVisible scrolls only when the marked cell is out of view, so the list does not jump on
  // every call.
  if (!selected.isEmpty()) table_->scrollToItem(selected.first(), QAbstractItemView::EnsureVisible);
}

// A list filled while hidden or before its first layout has no height to
// scroll in yet: the mark is brought into view again once it has one.
void MoveListPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  scroll_to_mark();
}

// A resize can push the mark out of view, so it is brought back here as well.
void MoveListPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scroll_to_mark();
}

}  // namespace zelvo
