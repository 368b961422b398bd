// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/board_geometry.h"

namespace zelvo {

// Styles 4 to 7 give group 1; any other value, including 0, 8 or a negative one, falls in group 0,
// like style 1.
int board_group(int board_style) { return board_style >= 4 && board_style <= 7 ? 1 : 0; }

int board_side(int board_style) { return board_group(board_style) == 1 ? wide_board_side : thin_board_side; }

SquareGrid board_square_grid(int board_style) {
  return board_group(board_style) == 1 ? wide_board_grid : thin_board_grid;
}

// Only a square bitmap 480 or 483 pixels wide matches; a 480 by 483 picture, say, gets none.
std::optional<SquareGrid> bitmap_square_grid(int width, int height) {
  if (width != height) return std::nullopt;
  if (width == thin_board_side) return thin_board_grid;
  if (width == wide_board_side) return wide_board_grid;
  return std::nullopt;
}

}  // namespace zelvo
