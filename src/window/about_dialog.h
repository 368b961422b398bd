// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: a borderless blue card with the product picture, the
// notice, the update and contact lines, the address line that opens the
// help page, and "Tamam". It only reports its two clicks; the window opens
// and closes it as the game's data says. By keyboard: Tab between the
// address line and "Tamam", Enter or Space on either, Escape for "Tamam".

#include <QWidget>

class QLabel;
class QPushButton;

namespace zelvo {

class Words;

class AboutDialog final : public QWidget {
  Q_OBJECT
 public:
  AboutDialog();

  QPushButton* ok_button() const { return ok_; }
  QLabel* address_label() const { return address_; }

  // Its words in the interface's language; Turkish until told.
  void set_words(const Words& words);

  // Shows the box in the middle of the screen.
  void show_centred();

 signals:
  void ok_clicked();
  void address_clicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* address_;
  QPushButton* ok_;
};

}  // namespace zelvo
