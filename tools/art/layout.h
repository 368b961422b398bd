// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the window puts the piece pictures over the board bitmaps, as the
// art sees it. The board grids and the square layouts are the game's own
// (game/board_geometry.h) and fixed, so the artwork is made to fit them: the
// board frames and the spot of each figure inside its picture are chosen
// here so that every figure lands in the middle of its square on every
// board.
#include "game/board_geometry.h"

namespace zelvo::art {

constexpr int kBackgroundCount = 4;

// Side of the (square) piece pictures of each set, in pixels.
constexpr int kPieceSize[piece_set_count] = {48, 60, 32, 48, 60};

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
