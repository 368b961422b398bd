// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Under the move list: the review's progress bar while it runs, and then
// the evaluation over the game as a small graph (White's advantage up). A
// click on the graph shows the ply under the pointer.

#include <QWidget>

#include <vector>

#include "game/coach_view.h"

class QProgressBar;

namespace zelvo {

class Words;

class EvalGraph final : public QWidget {
  Q_OBJECT
 public:
  explicit EvalGraph(QWidget* parent = nullptr);
  void set_points(const std::vector<EvalPoint>& points, int ply_on_view);
  QSize sizeHint() const override { return {220, 90}; }
  const std::vector<EvalPoint>& points() const { return points_; }

 signals:
  void ply_clicked(int ply);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPointF place(std::size_t i) const;
  std::vector<EvalPoint> points_;
  int ply_on_view_ = -1;
};

// The progress bar and the graph, shown by the coach's view data.
class CoachPanel final : public QWidget {
  Q_OBJECT
 public:
  explicit CoachPanel(QWidget* parent = nullptr);
  void show_data(const CoachView& coach, int progress_value, int progress_max);
  // The names of the graph and the progress bar in the interface's language.
  void set_words(const Words& words);
  EvalGraph* graph() const { return graph_; }
  QProgressBar* progress() const { return progress_; }

 signals:
  void ply_clicked(int ply);

 private:
  QProgressBar* progress_;
  EvalGraph* graph_;
};

}  // namespace zelvo
