// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/board_geometry.h"

namespace zelvo {

SquareGrid board_square_grid(int board_style) {
  // Measured on the pictures: the 480-pixel boards' frame is 7 pixels on
  // the left, 8 on top and 3 right and bottom; the 483-pixel boards have
  // their squares from 27 to 456 both ways.
  if (board_style >= 4 && board_style <= 7) return {27, 27, 429.0 / 8, 429.0 / 8};
  return {7, 8, 470.0 / 8, 469.0 / 8};
}

}  // namespace zelvo
