// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A widget that shows one picture as it is: black, with the picture drawn
// unscaled from the top-left corner. The window's client area shows the
// background on one, the board box the board bitmap.

#include <QPixmap>
#include <QWidget>

namespace zelvo {

class Backdrop final : public QWidget {
 public:
  using QWidget::QWidget;
  void set_picture(const QPixmap& picture);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPixmap picture_;
};

}  // namespace zelvo
