// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the coach puts on the screen, as plain data in the view model: the
// hinted piece's square, an arrow (the hint's target, or the better move of
// a reviewed one), the review's progress and its evaluation graph.

#include <vector>

namespace zelvo {

// One point of the graph: the value after a reviewed user move, centipawns
// from White's side (a mate counts as 10 pawns), and the ply to show on a
// click.
struct EvalPoint {
  int ply = 0;
  int centipawns = 0;
  friend bool operator==(const EvalPoint&, const EvalPoint&) = default;
};

struct CoachView {
  int hint_square = -1;  // square index of the piece to move, -1 none
  int arrow_from = -1, arrow_to = -1;
  bool hint_running = false;
  bool review_running = false;
  std::vector<EvalPoint> graph;  // empty until a review ends
  int graph_ply = -1;            // the ply on view, marked on the graph
};

}  // namespace zelvo
