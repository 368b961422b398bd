// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_overlays.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace zelvo::overlays {

namespace {

// The shorter side keeps dots and rings round when the square's rectangle is not quite square.
qreal side_of(const QRectF& square) { return std::min(square.width(), square.height()); }

}  // namespace

void draw_target_mark(QPainter& p, const QRectF& square, TargetMark mark) {
  if (mark == TargetMark::none) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal side = side_of(square);
  const QPointF centre = square.center();
  // Dark and see-through, with a pale rim, so that it shows on the light
  // and the dark squares of every board.
  const QColor body(20, 30, 20, 120);
  const QColor rim(255, 255, 255, 110);
  if (mark == TargetMark::move) {
    // A dot of 15% of the side: a 60-pixel square gives a 9-pixel radius and a rim of max(1, 1.25)
    // = 1.25 pixels.
    const qreal r = side * 0.15;
    p.setPen(QPen(rim, std::max<qreal>(1.0, side / 48)));
    p.setBrush(body);
    p.drawEllipse(centre, r, r);
  } else {
    const qreal width = side * 0.08;
    // The ring is pulled in by half its band and the rim's extra width so the whole stroke stays
    // inside the square: side 60 gives width 4.8 and radius 30 - 2.4 - 1.25 = 26.35.
    const qreal r = side / 2 - width / 2 - std::max<qreal>(1.0, side / 48);
    p.setBrush(Qt::NoBrush);
    // The wider pale stroke goes first and the dark band over it, leaving a pale edge on both
    // sides of the ring.
    p.setPen(QPen(rim, width + std::max<qreal>(2.0, side / 24)));
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(body, width));
    p.drawEllipse(centre, r, r);
  }
  p.restore();
}

void draw_check_glow(QPainter& p, const QRectF& square) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal side = side_of(square);
  // A radius of 0.72 of the side reaches just past the corners, half a diagonal being about 0.707,
  // so the strongest red lies at the edges and the centre stays clear.
  QRadialGradient glow(square.center(), side * 0.72);
  glow.setColorAt(0.0, QColor(255, 0, 0, 0));
  glow.setColorAt(0.45, QColor(255, 30, 30, 40));
  glow.setColorAt(1.0, QColor(230, 0, 0, 210));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawRect(square);
  p.restore();
}

void draw_cursor(QPainter& p, const QRectF& square, bool on_picked_square) {
  p.save();
  const qreal side = side_of(square);
  const qreal inset = on_picked_square ? side * 0.2 : side * 0.13;
  const QRectF r = square.adjusted(inset, inset, -inset, -inset);
  // The black line is twice the white one's width, so it shows in the dash gaps and on both sides
  // of the dashes.
  const qreal width = std::max<qreal>(2.0, side / 20);
  p.setPen(QPen(Qt::black, width * 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawRect(r);
  QPen dashes(Qt::white, width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
  // Dash lengths count in pen widths: three widths drawn, two left empty.
  dashes.setDashPattern({3, 2});
  p.setPen(dashes);
  p.drawRect(r);
  p.restore();
}

void draw_setup_mark(QPainter& p, const QRectF& board) {
  p.save();
  // At least 4 pixels, or 1/80 of the board's shorter side; the half-width inset keeps the whole
  // stroke inside the board.
  const qreal width = std::max<qreal>(4.0, std::min(board.width(), board.height()) / 80);
  const QRectF r = board.adjusted(width / 2, width / 2, -width / 2, -width / 2);
  p.setPen(QPen(QColor(255, 140, 0, 200), width, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
  p.restore();
}

}  // namespace zelvo::overlays
