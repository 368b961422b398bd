// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "board_picture.h"

namespace zelvo {

namespace {

// Column 0 gives "a" and column 7 gives "h"; row 0 gives "8" and row 7 gives "1", so square index
// 52 (row 6, column 4) reads "e2".
QString file_letter(int column) { return QString(QChar(u'a' + column)); }
QString rank_digit(int row) { return QString::number(8 - row); }

// The board picture: a table whose children are exactly its 64 cells. The
// bitmap, markers and frames inside it are drawing only and stay out of
// the tree.
class BoardTable final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit BoardTable(BoardPicture* board) : QAccessibleWidget(board, QAccessible::Table) {}

  BoardPicture* board() const { return static_cast<BoardPicture*>(widget()); }

  // Handing out the table interface is what lets assistive technology ask for rows, columns and
  // cells rather than a flat list of children.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  int childCount() const override { return 64; }
  // A child's index is the square's index, row * 8 + column; anything outside 0..63 gives no
  // child.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= 64) return nullptr;
    return QAccessible::queryAccessibleInterface(board()->square(index));
  }
  // A linear search over the 64 squares; a null child or one that is not a square gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < 64; ++i)
      if (child && child->object() == board()->square(i)) return i;
    return -1;
  }
  // Qt passes screen coordinates here, and square_at maps them from global itself; a point off the
  // board or on a hidden or disabled square gives no child.
  QAccessibleInterface* childAt(int x, int y) const override {
    const int index = board()->square_at(QPoint(x, y));
    return index >= 0 ? child(index) : nullptr;
  }
  // Only while the board has the keyboard focus is the cursor's cell the focused child.
  QAccessibleInterface* focusChild() const override {
    return board()->hasFocus() ? child(board()->cursor()) : nullptr;
  }

  // The table.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= 8 || column < 0 || column >= 8) return nullptr;
    return child(row * 8 + column);
  }
  // At most one cell is ever selected: the picked square, if any.
  int selectedCellCount() const override { return board()->selected() >= 0 ? 1 : 0; }
  QList<QAccessibleInterface*> selectedCells() const override {
    if (board()->selected() < 0) return {};
    return {child(board()->selected())};
  }
  QString columnDescription(int column) const override { return file_letter(column); }
  QString rowDescription(int row) const override { return rank_digit(row); }
  // Whole rows and columns are never selected, and every request to select or unselect one is
  // refused.
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return 8; }
  int rowCount() const override { return 8; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}
};

// One square image as a cell of the board's table.
class SquareCell final : public QAccessibleWidget, public QAccessibleTableCellInterface {
 public:
  explicit SquareCell(SquareView* square) : QAccessibleWidget(square, QAccessible::Cell) {}

  SquareView* square() const { return static_cast<SquareView*>(widget()); }
  // The square's direct parent is the board's inner backdrop, so this walks up the parents to the
  // board; it gives null if the square sits in no board.
  BoardPicture* board() const {
    for (QWidget* w = square()->parentWidget(); w; w = w->parentWidget())
      if (auto* b = qobject_cast<BoardPicture*>(w)) return b;
    return nullptr;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(board()); }
  // The square the player sees, at the size the board is shown, rather
  // than the widget, which also holds any part of the figure beyond it.
  QRect rect() const override {
    const SquareView* view = square();
    if (!view->parentWidget()) return QAccessibleWidget::rect();
    // The cell is held in the parent's coordinates, so it is mapped to the screen through the
    // parent rather than the square widget.
    return QRect(view->parentWidget()->mapToGlobal(view->cell().topLeft()), view->cell().size());
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    // Without a name set by the board window, the cell falls back to its square alone, e.g. index
    // 0 reads "a8".
    if (t == QAccessible::Name && square()->accessibleName().isEmpty())
      return file_letter(columnIndex()) + rank_digit(rowIndex());
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const BoardPicture* b = board();
    s.focusable = true;
    s.selectable = true;
    // Without a board both focused and selected stay false.
    s.focused = b && b->hasFocus() && b->cursor() == square()->index();
    s.selected = b && b->selected() == square()->index();
    // A hidden or disabled image is still a square of the board.
    s.invisible = false;
    return s;
  }

  // The cell.
  bool isSelected() const override { return board() && board()->selected() == square()->index(); }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return square()->index() % 8; }
  int rowIndex() const override { return square()->index() / 8; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }
};

// The class name carries the namespace; the qobject_cast confirms the object before wrapping it,
// and any other class gets null so Qt keeps its own interfaces.
QAccessibleInterface* board_factory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("zelvo::BoardPicture"))
    if (auto* board = qobject_cast<BoardPicture*>(object)) return new BoardTable(board);
  if (class_name == QLatin1String("zelvo::SquareView"))
    if (auto* square = qobject_cast<SquareView*>(object)) return new SquareCell(square);
  return nullptr;
}

}  // namespace

void install_board_accessibility() {
  // The static flag keeps the factory from being installed a second time.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(board_factory);
}

}  // namespace zelvo
