// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Deterministic procedural noise for the generated artwork. Everything is
// derived from integer hashes of the lattice point and a seed, so the same
// seed gives the same picture on every machine and every run.
#include <cstdint>

namespace zelvo::art {

// A hash of a lattice point, spread over [0, 1).
double lattice_random(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Smooth gradient noise in about [-1, 1]; period free.
double gradient_noise(double x, double y, std::uint32_t seed);

// Fractal sum of gradient noise: octaves of doubling frequency and halving
// amplitude (scaled by gain), normalised to about [-1, 1].
double fbm(double x, double y, std::uint32_t seed, int octaves, double gain = 0.5);

// Sum of absolute values of gradient noise (billowy, for clouds).
double turbulence(double x, double y, std::uint32_t seed, int octaves);

}  // namespace zelvo::art
