// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Procedural materials shared by the boards, backgrounds and icons.
#include <cstdint>

#include "imaging.h"

namespace zelvo::art {

// Planks of wood: rings bent by slow noise, darker late wood, fine fibres
// along the grain. Coordinates are pixels at scale 1, `along` the grain.
struct Wood {
  Rgb early;        // the pale part of a growth ring
  Rgb late;         // the dark part
  double ring_gap;  // pixels between rings
  double warp;      // how far the rings wander, in ring gaps
  double fibres;    // strength of the fine streaks
  double figure;    // strength of large, soft colour patches
};

Rgb wood(const Wood& w, double along, double across, std::uint32_t seed);

}  // namespace zelvo::art
