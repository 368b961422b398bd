// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's scene (background, board, pieces, ruler, frames, status box)
// is laid out in the pixels of its normal size and shown at a scale. Every
// place goes through these few mappings, so the squares' edges stay on the
// same whole pixels for every part drawn over them, and at scale 1 each is
// the identity.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace zelvo {

struct SceneScale {
  double factor = 1.0;

  bool plain() const { return factor == 1.0; }
  int at(double logical) const { return static_cast<int>(std::lround(logical * factor)); }
  QPoint point(QPoint p) const { return {at(p.x()), at(p.y())}; }
  QSize size(QSize s) const { return {at(s.width()), at(s.height())}; }
  // Both edges are mapped, so rectangles that meet at normal size meet here
  // too, without a gap or an overlap.
  QRect rect(QRect r) const {
    if (r.isNull()) return r;
    return QRect(QPoint(at(r.left()), at(r.top())), QPoint(at(r.right() + 1) - 1, at(r.bottom() + 1) - 1));
  }
};

// The scale of a "Serbest" window: the largest that fits the scene of normal
// size `scene` in `area`, in steps of 1/20 so that resizing paints few sizes
// of the pictures, and never below 1.
inline double fitting_scale(QSize scene, QSize area) {
  if (scene.isEmpty()) return 1.0;
  const double fit = std::min(double(area.width()) / scene.width(), double(area.height()) / scene.height());
  return std::max(1.0, std::floor(fit * 20.0 + 1e-9) / 20.0);
}

}  // namespace zelvo
