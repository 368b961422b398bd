// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout.h"

#include <algorithm>
#include <cmath>

namespace zelvo::art {

double image_left(int set, int group, int index) {
  const SquareLayout& l = square_layouts[set - 1][group];
  return double(l.left + (index % 8) * l.col_step) / twips_per_pixel;
}

double image_top(int set, int group, int index) {
  const SquareLayout& l = square_layouts[set - 1][group];
  return double(l.top + (index / 8 + 1) * l.row_step) / twips_per_pixel;
}

FigureSpot figure_spot(int set) {
  // For each axis, the offset of the square's middle from the picture's
  // top-left corner, over every column (or row) of both groups; the spot is
  // the middle of that range, which keeps the worst miss smallest.
  double spot[2];
  for (int axis = 0; axis < 2; ++axis) {
    double lo = 1e9, hi = -1e9;
    for (int group = 0; group < 2; ++group) {
      const SquareGrid g = board_square_grid(group == 0 ? 1 : 4);
      for (int k = 0; k < 8; ++k) {
        const double mid = axis == 0 ? g.edge_x(k) + g.step_x / 2 : g.edge_y(k) + g.step_y / 2;
        // The window puts each picture on the nearest whole pixel.
        const double corner = std::round(axis == 0 ? image_left(set, group, k) : image_top(set, group, k * 8));
        lo = std::min(lo, mid - corner);
        hi = std::max(hi, mid - corner);
      }
    }
    spot[axis] = (lo + hi) / 2;
  }
  return {spot[0], spot[1]};
}

double figure_height(int set) {
  // Tall enough to read at a glance, short enough to leave the square
  // around it; the small set is small on purpose.
  static constexpr double kWanted[piece_set_count] = {41, 47, 25, 41, 47};
  return std::min(kWanted[set - 1], kPieceSize[set - 1] - 3.0);
}

double figure_middle_y(int set) {
  // Centred on the spot when the picture has room for the whole figure
  // there (with half a pixel above and room for the shadow below). The
  // small set's spot is so high in its 32-pixel picture that the figure
  // has to stand a little lower than the spot.
  const double h = figure_height(set);
  const double lowest = kPieceSize[set - 1] - 2.5 - h / 2;
  const double highest = h / 2 + 0.5;
  return std::clamp(figure_spot(set).y, highest, lowest);
}

}  // namespace zelvo::art
