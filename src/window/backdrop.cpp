// SPDX-License-Identifier: GPL-3.0-or-later
#include "backdrop.h"

#include <QPainter>

namespace zelvo {

void Backdrop::set_picture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void Backdrop::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Black fills whatever the picture does not cover, and the whole widget when the picture is
  // null.
  p.fillRect(rect(), Qt::black);
  if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
}

}  // namespace zelvo
