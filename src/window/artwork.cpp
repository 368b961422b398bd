// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"

#include <QGuiApplication>

#include "zelvo_resources.h"

namespace zelvo::artwork {

namespace {
// The densest screen's ratio: a double-size picture stays sharp there and
// Qt scales it down where the screen is plain.
qreal dpr() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }
}  // namespace

QPixmap bitmap(int number) {
  if (number > 100 && number < 200) return res::board(number - 100, dpr());
  if (number > 200 && number < 300) return res::background(number - 200, dpr());
  return {};
}

QPixmap piece(int number) { return res::piece(number, dpr()); }

QPixmap drag_icon(DragIcon icon) {
  switch (icon.set) {
    case DragIcon::user_piece: return res::drag_icon_user(icon.index, dpr());
    case DragIcon::computer_piece: return res::drag_icon_comp(icon.index, dpr());
    case DragIcon::none: break;
  }
  return {};
}

QCursor drag_cursor(DragIcon icon) {
  const QPixmap pixmap = drag_icon(icon);
  if (pixmap.isNull()) return QCursor(Qt::ArrowCursor);
  if (icon.set == DragIcon::user_piece && icon.index == 6) {
    const QPoint hot = res::arrow_hotspot();
    return QCursor(pixmap, hot.x(), hot.y());
  }
  return QCursor(pixmap);  // hot spot in the middle
}

QIcon program_icon() { return res::program_icon(); }

QPixmap about_picture() { return res::about_picture(dpr()); }

}  // namespace zelvo::artwork
