// SPDX-License-Identifier: GPL-3.0-or-later
#include "noise.h"

#include <cmath>

namespace zelvo::art {
namespace {

// Alternating xor-shifts and multiplications spread every input bit over the output, so
// neighbouring inputs give unrelated values.
std::uint32_t mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

std::uint32_t hash2(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  // The seed enters through y's inner hash, and x joins before the final round.
  return mix(static_cast<std::uint32_t>(x) * 0x9e3779b1U ^ mix(static_cast<std::uint32_t>(y) + seed * 0x85ebca6bU));
}

// The polynomial 6t^5 - 15t^4 + 10t^3 is 0 at t = 0, 1 at t = 1 and 0.5 at 0.5, with a flat slope
// at both ends so cells join without creases.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

double grad_dot(std::int32_t ix, std::int32_t iy, double fx, double fy, std::uint32_t seed) {
  // Eight evenly spread directions are enough for texture work and avoid trig.
  static constexpr double dirs[8][2] = {{1, 0},      {0.7071, 0.7071}, {0, 1},  {-0.7071, 0.7071},
                                        {-1, 0},     {-0.7071, -0.7071}, {0, -1}, {0.7071, -0.7071}};
  // The low three bits of the corner's hash pick one of the eight directions.
  const auto& g = dirs[hash2(ix, iy, seed) & 7U];
  return g[0] * fx + g[1] * fy;
}

}  // namespace

double lattice_random(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  // The top 24 bits over 2^24 give a value in [0, 1).
  return (hash2(x, y, seed) >> 8) * (1.0 / 16777216.0);
}

double gradient_noise(double x, double y, std::uint32_t seed) {
  // floor rather than truncation keeps negative inputs in the right cell: x = -0.25 gives ix = -1
  // and fx = 0.75.
  const double flx = std::floor(x), fly = std::floor(y);
  const auto ix = static_cast<std::int32_t>(flx), iy = static_cast<std::int32_t>(fly);
  const double fx = x - flx, fy = y - fly;
  const double n00 = grad_dot(ix, iy, fx, fy, seed);
  const double n10 = grad_dot(ix + 1, iy, fx - 1, fy, seed);
  const double n01 = grad_dot(ix, iy + 1, fx, fy - 1, seed);
  const double n11 = grad_dot(ix + 1, iy + 1, fx - 1, fy - 1, seed);
  // Each corner's gradient is dotted with the offset from that corner and blended by the faded
  // fractions, so the value is 0 at every lattice point.
  const double u = fade(fx), v = fade(fy);
  const double a = n00 + (n10 - n00) * u;
  const double b = n01 + (n11 - n01) * u;
  return (a + (b - a) * v) * 1.41;
}

double fbm(double x, double y, std::uint32_t seed, int octaves, double gain) {
  double sum = 0, amp = 1, norm = 0;
  // Each octave roughly doubles the frequency, scales the amplitude by gain and uses its own seed;
  // dividing by the summed amplitudes (1.75 for three octaves at gain 0.5) makes the result a
  // weighted mean of the octaves.
  for (int i = 0; i < octaves; ++i) {
    sum += amp * gradient_noise(x, y, seed + static_cast<std::uint32_t>(i) * 1013U);
    norm += amp;
    amp *= gain;
    x *= 2.03;
    y *= 2.03;
  }
  return sum / norm;
}

double turbulence(double x, double y, std::uint32_t seed, int octaves) {
  double sum = 0, amp = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // Absolute values keep the result from going negative, with creases where the noise crosses
    // zero.
    sum += amp * std::fabs(gradient_noise(x, y, seed + static_cast<std::uint32_t>(i) * 7919U));
    norm += amp;
    amp *= 0.5;
    x *= 2.01;
    y *= 2.01;
  }
  return sum / norm;
}

}  // namespace zelvo::art
