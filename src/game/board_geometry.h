// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where things stand on the board window: the squares painted on each board
// picture, where the square images (the piece pictures) go over them, and
// the ruler's letters and numbers around them. The ruler is worked out from
// the squares, so that each label stands centred on its column or row
// whichever board is chosen. The art tool paints the boards and the pieces
// from these same numbers, so that every figure lands in the middle of its
// square.

#include <optional>

namespace zelvo {

// The square layouts and the window's place on the screen are kept in
// twips, 15 to a pixel.
inline constexpr int twips_per_pixel = 15;

inline constexpr int board_style_count = 7;
inline constexpr int piece_set_count = 5;

// Boards 1-3 are 480 pixels square with a thin frame (group 0), boards 4-7
// 483 pixels with a wide one (group 1). A style outside 1..7 counts as 1.
int board_group(int board_style);
int board_side(int board_style);  // pixels
inline constexpr int thin_board_side = 480;
inline constexpr int wide_board_side = 483;

// The painted squares of a board picture: the top-left corner of a8 and
// the steps to the next column and row, in pixels from the bitmap's
// top-left.
struct SquareGrid {
  double left, top, step_x, step_y;
  // The k-th column's left edge and the k-th row's top edge (k = 8 is the
  // far edge of the last one).
  double edge_x(int k) const { return left + k * step_x; }
  double edge_y(int k) const { return top + k * step_y; }
};

// Measured on the pictures: the squares of the thin-framed boards cannot
// sit in an even frame, since the square layouts' steps are a little wider
// than 480/8 and start further in at the top left; their frame is 7 pixels
// on the left, 8 on top and 3 right and bottom. The wide-framed boards have
// their squares from pixel 27 to 456 both ways.
inline constexpr SquareGrid thin_board_grid{7, 8, 470.0 / 8, 469.0 / 8};
inline constexpr SquareGrid wide_board_grid{27, 27, 429.0 / 8, 429.0 / 8};

SquareGrid board_square_grid(int board_style);
// The grid of a board bitmap known only by its size; none for a size that
// no board has.
std::optional<SquareGrid> bitmap_square_grid(int width, int height);

// Where the square images stand: image i (0 = a8) has its top-left corner at
//   left + (i mod 8) * col_step,  top + (i div 8 + 1) * row_step   twips
// from the inside corner of the board box, and its picture is never
// stretched. The pictures of the sets differ in size, so each set has its
// own layout for each group of boards.
struct SquareLayout {
  int left, top, col_step, row_step;  // twips
};
// [piece set - 1][board group]
inline constexpr SquareLayout square_layouts[piece_set_count][2] = {
    {{210, -600, 880, 880}, {450, -370, 810, 810}},
    {{100, -830, 880, 880}, {310, -470, 810, 810}},
    {{270, -500, 890, 880}, {580, -200, 800, 810}},
    {{190, -620, 880, 875}, {430, -320, 810, 805}},
    {{120, -720, 880, 875}, {340, -410, 810, 795}},
};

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
