// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The move list panel beside the board: the game's moves in algebraic
// notation, two to a row, the one on view highlighted, with the clock and
// the computer's thinking time above. It draws the MoveSheet the game
// prepares and reports a click as the ply to show; it keeps no game state.

#include <QFont>
#include <QWidget>

#include "language/words.h"
#include "records/move_sheet.h"

class QLabel;
class QTableWidget;

namespace zelvo {

class MoveListPanel final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int panel_width = 236;

  explicit MoveListPanel(QWidget* parent = nullptr);

  void show_sheet(const MoveSheet& sheet);
  // Its words in the interface's language (Turkish until told), kept by
  // reference: the game's words change in place.
  void set_words(const Words& words);
  // Grows with the board's scene (1 = its normal size).
  void set_scale(double factor);

  // What the tests look at.
  QTableWidget* table() const { return table_; }
  QLabel* clock_label() const { return clock_; }
  QLabel* computer_time_label() const { return computer_time_; }

 signals:
  void ply_clicked(int ply);

 private:
  void rebuild(const std::vector<MoveSheetRow>& rows);
  void highlight(int ply);
  void scroll_to_mark();
  void show_times();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:

  QLabel* clock_ = nullptr;
  QLabel* computer_time_ = nullptr;
  QTableWidget* table_ = nullptr;
  std::vector<MoveSheetRow> shown_rows_;
  bool built_ = false;
  int shown_ply_ = -2;
  double factor_ = 1.0;
  QFont normal_font_;
  Words turkish_;
  const Words* words_ = &turkish_;
  std::string clock_text_;
  std::string thinking_;
  bool sheet_shown_ = false;
};

}  // namespace zelvo
