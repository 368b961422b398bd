// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Both dialogs open in the middle of the primary screen.

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace zelvo {

inline void centre_on_screen(QWidget& widget) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r(QPoint(0, 0), widget.size());
    r.moveCenter(screen->geometry().center());
    widget.move(r.topLeft());
  }
}

}  // namespace zelvo
