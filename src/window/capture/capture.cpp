// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the screens into one canvas and drawing the pointer onto it.

#include "capture.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace zelvo {

namespace {

// What the screens gave, before the pointer is drawn.
struct Desktop {
  QImage canvas;     // null when no screen could be read
  QRect area;        // the desktop in device-independent pixels
  qreal scale = 1;   // canvas pixels per device-independent pixel
};

QList<QScreen*> desktop_screens() {
  QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary)
    return {};
  QList<QScreen*> screens = primary->virtualSiblings();
  if (screens.isEmpty())
    screens.append(primary);
  return screens;
}

// On X11 every monitor is part of one root window, and grabbing "window 0"
// reads that root window in its own coordinates whichever screen is asked.
// One grab therefore is the whole desktop; grabbing per screen would read
// the first monitor again for every other one.
Desktop grab_root_window(const QRect& area) {
  Desktop desktop;
  desktop.area = area;
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
  if (shot.isNull())
    return desktop;
  desktop.scale = shot.devicePixelRatio();
  desktop.canvas = shot.toImage().convertToFormat(QImage::Format_RGB32);
  desktop.canvas.setDevicePixelRatio(1);  // the caller counts in pixels
  return desktop;
}

// Elsewhere each screen is read on its own and painted at its place on the
// desktop. Screens that refuse stay black; if all refuse there is no canvas.
Desktop grab_each_screen(const QList<QScreen*>& screens, const QRect& area) {
  Desktop desktop;
  desktop.area = area;
  for (const QScreen* screen : screens)
    desktop.scale = std::max(desktop.scale, screen->devicePixelRatio());

  QImage canvas(static_cast<int>(std::ceil(area.width() * desktop.scale)),
                static_cast<int>(std::ceil(area.height() * desktop.scale)),
                QImage::Format_RGB32);
  if (canvas.isNull())
    return desktop;
  canvas.fill(Qt::black);

  bool any = false;
  {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (QScreen* screen : screens) {
      const QRect geometry = screen->geometry();
      const QPixmap shot =
          screen->grabWindow(0, 0, 0, geometry.width(), geometry.height());
      if (shot.isNull())
        continue;
      const QRectF target(
          QPointF(geometry.topLeft() - area.topLeft()) * desktop.scale,
          QSizeF(geometry.size()) * desktop.scale);
      painter.drawPixmap(target, shot, QRectF(shot.rect()));
      any = true;
    }
  }
  if (any)
    desktop.canvas = canvas;
  return desktop;
}

Desktop grab_desktop() {
  const QList<QScreen*> screens = desktop_screens();
  if (screens.isEmpty())
    return {};
  QRect area;
  for (const QScreen* screen : screens)
    area |= screen->geometry();
  if (area.isEmpty())
    return {};
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    return grab_root_window(area);
  return grab_each_screen(screens, area);
}

}  // namespace

PointerImage program_arrow() {
  PointerImage arrow;
  arrow.hot_spot = QPoint(6, 7);
  arrow.image = QImage(32, 32, QImage::Format_ARGB32_Premultiplied);
  arrow.image.fill(Qt::transparent);

  // The classic slanted arrow with a tail, measured from its tip. Drawn
  // without smoothing so that the outline stays one crisp pixel wide and the
  // tip pixel is fully black.
  static constexpr QPoint outline[] = {{0, 0},   {0, 16}, {4, 12}, {7, 19},
                                       {10, 18}, {7, 11}, {11, 11}};
  QPolygon shape;
  for (const QPoint& point : outline)
    shape << point + arrow.hot_spot;

  QPainter painter(&arrow.image);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawPolygon(shape);
  return arrow;
}

QRect virtual_desktop() {
  QRect area;
  for (const QScreen* screen : desktop_screens())
    area |= screen->geometry();
  return area;
}

void draw_pointer(QImage& canvas, const QImage& pointer, QPoint position) {
  if (canvas.isNull() || pointer.isNull())
    return;
  // Both pictures are taken pixel for pixel: a device pixel ratio on either
  // (a grab of a scaled screen carries one) would move and enlarge the
  // pointer.
  QImage pixels = pointer;
  pixels.setDevicePixelRatio(1);
  const qreal ratio = canvas.devicePixelRatio();
  QPainter painter(&canvas);
  painter.scale(1 / ratio, 1 / ratio);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(position - QPoint(pointer_offset, pointer_offset), pixels);
}

QImage capture_screen(const QImage& own_arrow) {
  if (!qGuiApp)
    return {};

  // Step 1. Read the screens into one canvas.
  Desktop desktop = grab_desktop();
  if (desktop.canvas.isNull())
    return {};

  // Step 2. Draw the pointer where it stands, in canvas pixels.
  QImage pointer = system_pointer().image;
  if (pointer.isNull())
    pointer = own_arrow;
  const QPointF at =
      QPointF(QCursor::pos() - desktop.area.topLeft()) * desktop.scale;
  draw_pointer(desktop.canvas, pointer, at.toPoint());
  return desktop.canvas;
}

QImage capture_screen() { return capture_screen(program_arrow().image); }

}  // namespace zelvo
