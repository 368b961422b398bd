// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where things stand on the board window, in pixels: the squares painted on
// each board picture and the ruler's letters and numbers around them. The
// ruler is worked out from the squares, so that each label stands centred
// on its column or row whichever board is chosen.

namespace zelvo {

// The painted squares of a board picture: the top-left corner of a8 and
// the steps to the next column and row, in pixels from the bitmap's
// top-left. Boards 1-3 are 480 pixels with a thin frame, boards 4-7 483
// pixels with a wide one.
struct SquareGrid {
  double left, top, step_x, step_y;
};
SquareGrid board_square_grid(int board_style);  // a style outside 1..7 counts as 1

// The board bitmap's top-left in the window's client area: the picture box
// at (24, 32) and its 2-pixel border.
inline constexpr int board_box_left = 24;
inline constexpr int board_box_top = 32;
inline constexpr int board_box_border = 2;

// The ruler's label boxes; the text stands centred in them.
inline constexpr int ruler_letter_width = 33;
inline constexpr int ruler_letter_height = 17;
inline constexpr int ruler_digit_width = 17;
inline constexpr int ruler_digit_height = 25;
// The rows of the letters (above and below) and the columns of the numbers
// (left and right), client pixels.
inline constexpr int ruler_top_row = 8;
inline constexpr int ruler_bottom_row = 520;
inline constexpr int ruler_left_column = 8;
inline constexpr int ruler_right_column = 520;

}  // namespace zelvo
