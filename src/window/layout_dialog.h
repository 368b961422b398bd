// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout dialog: four text boxes with the square layout (row step,
// column step, top, left in twips), "Değiştir" to apply them, and two pads
// of "+"/"-" buttons that nudge one number by 10 and apply. The dialog
// holds no numbers of its own: it reports what the user does and shows the
// texts the game keeps.

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelvo {

class Words;

class LayoutDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit LayoutDialog(QWidget* parent);

  // Boxes 1..4 hold the row step, column step, top and left; button 1 is
  // "Değiştir", buttons 2..9 the pads. The game's layout commands take these
  // numbers.
  QLineEdit* text_box(int box) const { return boxes_[static_cast<std::size_t>(box)]; }
  QPushButton* button(int number) const { return buttons_[static_cast<std::size_t>(number)]; }

  // Puts the game's texts into the boxes; a box that already holds its text
  // is left alone, so typing is not disturbed.
  void show_texts(const std::array<std::string, 5>& texts);
  void show_centred();
  // Its words in the interface's language; Turkish until told.
  void set_words(const Words& words);

 signals:
  void text_edited(int box, const QString& text);
  void plus_minus(int button);
  void apply_clicked();
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  std::array<QLabel*, 5> labels_{};
  std::array<QLineEdit*, 5> boxes_{};
  std::array<QPushButton*, 10> buttons_{};
};

}  // namespace zelvo
