// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures.h"

#include <cmath>

#include "noise.h"

namespace zelvo::art {

Rgb wood(const Wood& w, double along, double across, std::uint32_t seed) {
  // Growth rings: lines across the grain, bent by noise that changes slowly
  // along it, so they run long and wavy like sawn timber.
  const double bend = fbm(along * 0.0045, across * 0.012, seed, 4) * w.warp;
  // Years were not all alike: ring spacing wanders too.
  const double years = fbm(across * 0.025, along * 0.0015, seed + 31, 2) * 1.3;
  const double v = across / w.ring_gap + bend + years;
  const double ring = v - std::floor(v);
  // Late wood is a narrow dark band with a soft rise and a sharp fall.
  const double late = smoothstep(0.45, 0.85, ring) * (1 - smoothstep(0.9, 0.99, ring));
  // Fibres: fine streaks, long along the grain and thin across it.
  const double fibre = fbm(along * 0.02, across * 0.7, seed + 11, 3);
  // Figure: broad patches of lighter and darker wood.
  const double patch = fbm(along * 0.006, across * 0.02, seed + 23, 3);
  double t = 0.12 + 0.62 * late + w.fibres * fibre + w.figure * patch;
  return mix(w.early, w.late, clamp01(t));
}

}  // namespace zelvo::art
