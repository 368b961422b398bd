// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <vector>

#include "art.h"

namespace zelvo::art {

// How far the figures of one set miss the middle of their squares on the
// boards of one group, in pixels, over all 64 squares and all 12 figures.
struct CentringFigures {
  int set, group;
  double worst_dx = 0, worst_dy = 0;
  double mean_dx = 0, mean_dy = 0;  // of the king, over the 64 squares
};
std::vector<CentringFigures> measure_centring(const Glyphs& g);

// All sixty pictures on light and dark squares, one set per two rows.
QImage render_piece_sheet(const Glyphs& g, int scale);

}  // namespace zelvo::art
