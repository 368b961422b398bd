// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board as assistive technology sees it: a table of 8 x 8 cells, one
// per square image, row 0 being rank 8 as on the screen. A cell's name is
// the square and what stands on it ("e2, Beyaz Piyon"), set by the board
// window from the game's position; the cursor's cell is the focused one
// and the picked square the selected one.

namespace zelvo {

// Adds the board's interfaces to Qt's accessibility; safe to call again.
void install_board_accessibility();

}  // namespace zelvo
