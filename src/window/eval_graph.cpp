// SPDX-License-Identifier: GPL-3.0-or-later
#include "eval_graph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "qt_words.h"

namespace zelvo {

EvalGraph::EvalGraph(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("eval_graph"));
  setMinimumHeight(80);
  setCursor(Qt::PointingHandCursor);
}

// The same points and ply leave the widget alone, so repeated view updates do not repaint. An
// empty list hides the graph.
void EvalGraph::set_points(const std::vector<EvalPoint>& points, int ply_on_view) {
  if (points == points_ && ply_on_view == ply_on_view_) return;
  points_ = points;
  ply_on_view_ = ply_on_view;
  setVisible(!points_.empty());
  update();
}

// Pawns on a gentle curve, so a few pawns read clearly and a mate stays on
// the widget.
QPointF EvalGraph::place(std::size_t i) const {
  // There is a 4-pixel margin on every side. A single point sits in the middle; otherwise the
  // points spread evenly from the left edge to the right.
  const double w = width() - 8, h = height() - 8;
  const double x = 4 + (points_.size() <= 1 ? w / 2 : w * static_cast<double>(i) / static_cast<double>(points_.size() - 1));
  // tanh keeps every value within ±1 of the half-height. For example, 400 centipawns gives tanh(1)
  // ≈ 0.76, about three quarters of the way up, and a huge mate score lands just short of the
  // edge. Positive values go up.
  const double v = std::tanh(points_[i].centipawns / 400.0);
  return {x, 4 + h / 2 - v * h / 2};
}

void EvalGraph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(40, 40, 40));
  const double mid = height() / 2.0;
  if (points_.empty()) return;
  // White's side above the line, filled light; Black's below, dark.
  QPolygonF area;
  // The polygon starts and ends on the midline under the first and last points, so the fill covers
  // the area between the curve and that line.
  area << QPointF(place(0).x(), mid);
  for (std::size_t i = 0; i < points_.size(); ++i) area << place(i);
  area << QPointF(place(points_.size() - 1).x(), mid);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(235, 235, 225, 200));
  p.drawPolygon(area);
  p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
  p.drawLine(QPointF(0, mid), QPointF(width(), mid));
  p.setPen(QPen(QColor(255, 214, 92), 2));
  for (std::size_t i = 1; i < points_.size(); ++i) p.drawLine(place(i - 1), place(i));
  // Only a point whose ply equals ply_on_view_ gets the marker. With the initial -1 and no such
  // point, nothing is marked.
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (points_[i].ply != ply_on_view_) continue;
    const QPointF at = place(i);
    p.setPen(QPen(QColor(46, 204, 113), 1.5));
    p.drawLine(QPointF(at.x(), 0), QPointF(at.x(), height()));
    p.setBrush(QColor(46, 204, 113));
    p.drawEllipse(at, 4, 4);
  }
}

void EvalGraph::mousePressEvent(QMouseEvent* event) {
  if (points_.empty() || event->button() != Qt::LeftButton) return;
  // Nearest by x alone. On a tie the earlier point wins, because the comparison is strict.
  std::size_t nearest = 0;
  double best = 1e9;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const double d = std::abs(place(i).x() - event->position().x());
    if (d < best) best = d, nearest = i;
  }
  emit ply_clicked(points_[nearest].ply);
}

CoachPanel::CoachPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("coach_panel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 2, 4, 4);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("review_progress"));
  progress_->setTextVisible(true);
  progress_->hide();
  graph_ = new EvalGraph(this);
  graph_->hide();
  column->addWidget(progress_);
  column->addWidget(graph_);
  connect(graph_, &EvalGraph::ply_clicked, this, &CoachPanel::ply_clicked);
  // The accessible names come from a default-built Words until the owner calls set_words.
  set_words(Words{});
}

void CoachPanel::set_words(const Words& words) {
  graph_->setAccessibleName(qstr(words.text("Değerlendirme grafiği")));
  progress_->setAccessibleName(qstr(words.text("İnceleme")));
}

void CoachPanel::show_data(const CoachView& coach, int progress_value, int progress_max) {
  if (coach.review_running) {
    // A maximum of at least 1 keeps the bar off a 0..0 range, which Qt draws as a busy indicator.
    // The value is clamped into that range.
    progress_->setMaximum(std::max(progress_max, 1));
    progress_->setValue(std::clamp(progress_value, 0, std::max(progress_max, 1)));
  }
  // Visibility is touched only when it differs from what the review state asks.
  if (progress_->isHidden() == coach.review_running) progress_->setVisible(coach.review_running);
  graph_->set_points(coach.graph, coach.graph_ply);
}

}  // namespace zelvo
