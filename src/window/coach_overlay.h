// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The coach's marks over the pieces: the hinted piece's square and an
// arrow from a square to another (the hint's target, or the better move of
// a reviewed one). It takes the squares' rectangles from the board and
// lets the pointer through.

#include <QWidget>

#include <functional>

#include "game/coach_view.h"

namespace zelvo {

class CoachOverlay final : public QWidget {
 public:
  explicit CoachOverlay(QWidget* parent);

  // `cell` gives the rectangle of a square index inside the parent.
  void show_coach(const CoachView& view, const std::function<QRect(int)>& cell);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QRect square_;          // the hinted piece, empty for none
  QPointF from_, to_;     // the arrow's ends
  bool arrow_ = false;
};

}  // namespace zelvo
