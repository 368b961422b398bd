// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_list_dialog.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <string>

#include "qt_words.h"

namespace zelvo {

namespace {

// A model over the rows as they are: a file may hold tens of thousands of
// games, too many for an item per cell.
class GameListModel final : public QAbstractTableModel {
 public:
  // The model holds references, not copies. The rows and words must outlive it, which holds
  // because the dialog runs and ends inside run_game_list_dialog.
  GameListModel(const std::vector<GameListRow>& rows, const Words& words, QObject* parent)
      : QAbstractTableModel(parent), rows_(rows), words_(words) {}
  // A valid parent would be a cell's child. The table is flat, so only the root has rows and
  // columns.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 7; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const GameListRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
      // Column 0 numbers the games from 1, while the dialog returns a 0-based row.
      case 0: return index.row() + 1;
      case 1: return QString::fromStdString(row.white);
      case 2: return QString::fromStdString(row.black);
      case 3: return QString::fromStdString(row.event);
      case 4: return QString::fromStdString(row.date);
      case 5: return QString::fromStdString(row.result);
      // Column 6 is the move count; no larger column arrives, since columnCount is 7.
      default: return row.moves;
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    // N_ marks the captions for the catalogue. They are translated at display time through words_,
    // indexed by section 0 to 6.
    static const char* const names[] = {"", N_("Beyaz"), N_("Siyah"), N_("Etkinlik"), N_("Tarih"), N_("Sonuç"), N_("Hamle")};
    return qstr(words_.text(names[section]));
  }

 private:
  const std::vector<GameListRow>& rows_;
  const Words& words_;
};

}  // namespace

std::optional<std::size_t> run_game_list_dialog(QWidget* parent, const std::vector<GameListRow>& rows,
                                                const Words& words) {
  // The dialog lives on the stack and runs modally. Its children, the table and its model among
  // them, are destroyed with it on return.
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("game_list"));
  dialog.setWindowTitle(qstr(words.text("Oyun Seç")));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(qstr(words.fill("Dosyada {1} oyun var. Açılacak oyunu seçin:", {std::to_string(rows.size())})), &dialog));
  auto* table = new QTableView(&dialog);
  table->setObjectName(QStringLiteral("game_table"));
  // The model is parented to the table, so Qt deletes it with the table.
  table->setModel(new GameListModel(rows, words, table));
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(false);
  for (int c : {1, 2, 3}) table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
  table->setColumnWidth(0, 40);
  // The first row starts selected, so accepting at once returns 0. With no rows, nothing is
  // selected.
  table->selectRow(0);
  layout->addWidget(table);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(qstr(words.text("Aç")));
  buttons->button(QDialogButtonBox::Cancel)->setText(qstr(words.text("İptal")));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The press of a double click has already selected the clicked row, so accepting returns that
  // row.
  QObject::connect(table, &QTableView::doubleClicked, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  dialog.resize(720, 420);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QModelIndexList chosen = table->selectionModel()->selectedRows();
  // This happens when rows is empty, and gives nullopt even after accept.
  if (chosen.isEmpty()) return std::nullopt;
  return static_cast<std::size_t>(chosen.constFirst().row());
}

}  // namespace zelvo
