// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Painting one figure, shared by the piece pictures, the drag icons and the
// larger pictures (program icon, About picture).
#include <QColor>
#include <QImage>
#include <QTransform>

#include "art.h"

namespace zelvo::art {

struct FigureLook {
  int look = 1;          // which set's material, 1..5
  double centre_x = 0;   // middle of the figure, px at scale 1
  double foot = 0;       // bottom of the figure, outline included
  double height = 0;     // outline included
  double outline = -1;   // px at scale 1; -1 for the set's own
  QColor edge;           // outline colour; invalid for the set's own
  bool shadow = true;
};

void paint_figure(QImage& img, const Glyphs& g, int kind, bool user, const FigureLook& f, double scale);

// Maps a glyph so that its bounding box has the given height and its bottom
// middle lands on `centre_bottom`.
QTransform figure_transform(const QPainterPath& shape, QPointF centre_bottom, double height);

}  // namespace zelvo::art
