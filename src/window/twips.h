// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game keeps the square layouts and the window's place on the screen in
// twips (twips_per_pixel, from the board geometry); the window works in
// whole pixels.

#include <cmath>

#include "game/board_geometry.h"

namespace zelvo {

// Twips to whole pixels: the nearest pixel, a half going up (580 twips are
// 38.67 pixels and stand at 39; -470 twips at -31).
inline int twips_to_pixels(double twips) { return static_cast<int>(std::lround(twips / twips_per_pixel)); }

}  // namespace zelvo
