// SPDX-License-Identifier: GPL-3.0-or-later
// The system pointer's image on X11, read with the XFixes extension. Other
// platforms (Wayland, offscreen) report nothing and the capture falls back to
// the program's own arrow.

#include "capture.h"

#include <QGuiApplication>

// The X11 headers define macros (None, Bool, Status...) that clash with Qt's
// names, so they come after every Qt header.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace zelvo {

PointerImage system_pointer() {
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
    return {};
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (!display)
    return {};

  // Asking first keeps Xlib from printing a complaint when the server lacks
  // the extension.
  int event_base = 0;
  int error_base = 0;
  if (!XFixesQueryExtension(display, &event_base, &error_base))
    return {};

  XFixesCursorImage* cursor = XFixesGetCursorImage(display);
  if (!cursor)
    return {};

  PointerImage pointer;
  if (cursor->width > 0 && cursor->height > 0) {
    // XFixes hands out premultiplied ARGB, one pixel per unsigned long.
    QImage image(cursor->width, cursor->height,
                 QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) {
      const unsigned long* source = cursor->pixels;
      for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
          line[x] = static_cast<quint32>(*source++);
      }
      pointer.image = image;
      pointer.hot_spot = QPoint(cursor->xhot, cursor->yhot);
    }
  }
  XFree(cursor);
  return pointer;
}

}  // namespace zelvo
