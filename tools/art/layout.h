// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the squares lie on the board bitmaps and where the window puts the
// piece pictures over them. The window places square image i (0 = a8) at
//   left + (i mod 8) * col_step,  top + (i div 8 + 1) * row_step   twips
// from the inside corner of the board box, with 15 twips to a pixel, and the
// pictures are never stretched. Those numbers are fixed, so the artwork is
// made to fit them: the board frames and the spot of each figure inside its
// picture are chosen here so that every figure lands in the middle of its
// square on every board.
#include <array>

namespace zelvo::art {

struct SquareLayout {
  int left, top, col_step, row_step;  // twips
};

constexpr int kTwipsPerPixel = 15;
constexpr int kSetCount = 5;
constexpr int kBoardCount = 7;
constexpr int kBackgroundCount = 4;

// [piece set - 1][group]: group 0 for boards 1-3, group 1 for boards 4-7.
constexpr SquareLayout kSquareLayout[kSetCount][2] = {
    {{210, -600, 880, 880}, {450, -370, 810, 810}},
    {{100, -830, 880, 880}, {310, -470, 810, 810}},
    {{270, -500, 890, 880}, {580, -200, 800, 810}},
    {{190, -620, 880, 875}, {430, -320, 810, 805}},
    {{120, -720, 880, 875}, {340, -410, 810, 795}},
};

// Side of the (square) piece pictures of each set, in pixels.
constexpr int kPieceSize[kSetCount] = {48, 60, 32, 48, 60};

inline int board_group(int board) { return board <= 3 ? 0 : 1; }
inline int board_size(int board) { return board <= 3 ? 480 : 483; }

// The thin-framed boards cannot have equal frames: the layout steps are a
// little wider than 480/8 and start further in at the top left, so the
// frame is 7 px left, 8 px top and 3 px right and bottom. The wide-framed
// boards have their squares from pixel 27 to 456 on both axes.
struct BoardGrid {
  double x0, y0;        // top-left corner of a8, pixels
  double step_x, step_y;  // side of a square, pixels
  double edge_x(int k) const { return x0 + k * step_x; }
  double edge_y(int k) const { return y0 + k * step_y; }
};
BoardGrid board_grid(int board);

// Top-left corner, in pixels, of square image i of piece set `set` on a
// board of `group`, before the window rounds it to whole pixels.
double image_left(int set, int group, int index);
double image_top(int set, int group, int index);

// The spot inside every picture of piece set `set` where the middle of the
// figure goes (pixels from the picture's top-left corner). It is the
// compromise that puts figures nearest the middle of their squares over all
// 64 squares of both board groups.
struct FigureSpot {
  double x, y;
};
FigureSpot figure_spot(int set);

// Height of the set's tallest figure (the king) in pixels, outline included.
double figure_height(int set);

// Where the middle of the king's height lies in the set's pictures; all
// figures of a set stand on the foot line this gives.
double figure_middle_y(int set);

}  // namespace zelvo::art
