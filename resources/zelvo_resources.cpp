// SPDX-License-Identifier: GPL-3.0-or-later
#include "zelvo_resources.h"

#include <QString>

// The generated resource file registers its data through this function.
static void zelvo_init_art() { Q_INIT_RESOURCE(zelvo_art); }

namespace zelvo::res {
namespace {

// Calls init() first so the resource paths resolve. Any ratio above 1, such as 1.25 or 3, takes
// the "@2x" file and marks it with ratio 2, so its device-independent size matches the normal
// file; a ratio of 1 or below takes the plain file.
QPixmap load(const QString& name, qreal dpr) {
  init();
  if (dpr > 1.0) {
    QPixmap sharp(QStringLiteral(":/zelvo/art/%1@2x.png").arg(name));
    sharp.setDevicePixelRatio(2.0);
    return sharp;
  }
  return QPixmap(QStringLiteral(":/zelvo/art/%1.png").arg(name));
}

}  // namespace

// A function-local static is initialised only once, even when several threads call at the same
// moment, so the registration runs on the first call alone.
void init() {
  // Registering twice would be harmless but wasteful; once is enough for
  // the life of the program.
  static const bool registered = (zelvo_init_art(), true);
  (void)registered;
}

QPixmap board(int n, qreal dpr) {
  if (n < 1 || n > 7) return {};
  // Style 3 loads "board103", or "board103@2x" above ratio 1.
  return load(QStringLiteral("board%1").arg(100 + n), dpr);
}

QPixmap background(int n, qreal dpr) {
  if (n < 1 || n > 4) return {};
  return load(QStringLiteral("background%1").arg(200 + n), dpr);
}

QPixmap piece(int tas1_index, qreal dpr) {
  if (tas1_index < 0 || tas1_index > 59) return {};
  // The index is padded to two digits: 7 gives "piece07", 42 gives "piece42".
  return load(QStringLiteral("piece%1").arg(tas1_index, 2, 10, QChar('0')), dpr);
}

QPixmap drag_icon_user(int k, qreal dpr) {
  if (k < 0 || k > 6) return {};
  return load(QStringLiteral("ico%1").arg(k), dpr);
}

QPixmap drag_icon_comp(int k, qreal dpr) {
  if (k < 0 || k > 5) return {};
  return load(QStringLiteral("iconn%1").arg(k), dpr);
}

QPoint arrow_hotspot() { return {6, 7}; }

QIcon program_icon() {
  init();
  QIcon icon;
  // Each size is registered as its own file, so the icon can offer the closest one for each use.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/zelvo/art/icon%1.png").arg(size), QSize(size, size));
  return icon;
}

QString figure_font_path() {
  init();
  return QStringLiteral(":/zelvo/art/figures.ttf");
}

QString title_font_path() {
  init();
  return QStringLiteral(":/zelvo/art/title.ttf");
}

QPixmap about_picture(qreal dpr) { return load(QStringLiteral("about"), dpr); }

}  // namespace zelvo::res
