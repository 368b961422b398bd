// SPDX-License-Identifier: GPL-3.0-or-later
#include "coach_overlay.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace zelvo {

// Mouse events pass through the overlay, so clicks still reach the widget underneath.
CoachOverlay::CoachOverlay(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setObjectName(QStringLiteral("coach_overlay"));
}

// `cell` maps a square index from 0 to 63 to its rectangle. An index outside that range gives no
// ring. The arrow needs both ends in range and different from each other.
void CoachOverlay::show_coach(const CoachView& view, const std::function<QRect(int)>& cell) {
  const QRect square = view.hint_square >= 0 && view.hint_square < 64 ? cell(view.hint_square) : QRect();
  const bool arrow = view.arrow_from >= 0 && view.arrow_from < 64 && view.arrow_to >= 0 && view.arrow_to < 64 &&
                     view.arrow_from != view.arrow_to;
  const QPointF from = arrow ? QRectF(cell(view.arrow_from)).center() : QPointF();
  const QPointF to = arrow ? QRectF(cell(view.arrow_to)).center() : QPointF();
  // Nothing is repainted when the ring and the arrow are unchanged.
  if (square == square_ && arrow == arrow_ && from == from_ && to == to_) return;
  square_ = square;
  arrow_ = arrow;
  from_ = from;
  to_ = to;
  update();
}

void CoachOverlay::paintEvent(QPaintEvent*) {
  if (square_.isNull() && !arrow_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Green, like a teacher's pencil, with a dark edge so it shows on light
  // and dark squares alike.
  const QColor green(46, 204, 113);
  if (!square_.isNull()) {
    const QRectF r = QRectF(square_).adjusted(2, 2, -2, -2);
    p.setBrush(Qt::NoBrush);
    // The wide dark pen goes down first and the narrower green one on top, which leaves a dark
    // edge round the green.
    p.setPen(QPen(QColor(0, 0, 0, 160), 6));
    p.drawRoundedRect(r, 5, 5);
    p.setPen(QPen(green, 3.5));
    p.drawRoundedRect(r, 5, 5);
  }
  if (arrow_) {
    const QLineF line(from_, to_);
    // The head is at most 18 pixels but never more than half the line. A 20-pixel arrow gets a
    // 10-pixel head.
    const double head = qMin(18.0, line.length() / 2);
    const double angle = qAtan2(to_.y() - from_.y(), to_.x() - from_.x());
    // `back` is where the shaft stops, one head length before the tip.
    const QPointF back = to_ - QPointF(qCos(angle), qSin(angle)) * head;
    QPainterPath path;
    path.moveTo(from_);
    path.lineTo(back);
    QPolygonF tip;
    // The head's two base corners sit on either side of `back`, at right angles to the line, each
    // 0.6 of the head length away.
    tip << to_ << back + QPointF(qSin(angle), -qCos(angle)) * head * 0.6
        << back - QPointF(qSin(angle), -qCos(angle)) * head * 0.6;
    QColor body = green;
    body.setAlpha(210);
    p.setPen(QPen(QColor(0, 0, 0, 140), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(body, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(QColor(0, 0, 0, 140), 1.5));
    p.setBrush(body);
    p.drawPolygon(tip);
  }
}

}  // namespace zelvo
