// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small raster helpers shared by the painters: a float plane for masks and
// height fields, blurring, and colour arithmetic.
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <thread>
#include <vector>

namespace zelvo::art {

struct Plane {
  int w = 0, h = 0;
  std::vector<float> v;
  Plane() = default;
  Plane(int width, int height, float fill = 0) : w(width), h(height), v(size_t(width) * height, fill) {}
  float& at(int x, int y) { return v[size_t(y) * w + x]; }
  float at(int x, int y) const { return v[size_t(y) * w + x]; }
  // Clamped read, so filters need no edge cases.
  float get(int x, int y) const {
    x = x < 0 ? 0 : (x >= w ? w - 1 : x);
    y = y < 0 ? 0 : (y >= h ? h - 1 : y);
    return at(x, y);
  }
};

// Coverage of `path` (after `t`) on a w x h grid, antialiased, 0..1.
Plane coverage(const QPainterPath& path, const QTransform& t, int w, int h);

// Three box blurs of the given radius approximate a Gaussian.
Plane blurred(const Plane& p, double radius);

// Shifted copy (whole pixels), empty where nothing shifts in.
Plane shifted(const Plane& p, int dx, int dy);

struct Rgb {
  double r, g, b;
};
Rgb rgb(const QColor& c);
Rgb mix(const Rgb& a, const Rgb& b, double t);
inline Rgb operator*(const Rgb& a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator+(const Rgb& a, const Rgb& b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
// Colour from a ramp of evenly spaced stops, t in 0..1 (clamped).
Rgb ramp(const std::vector<Rgb>& stops, double t);
QRgb to_qrgb(const Rgb& c, double alpha = 1.0);  // premultiplied

// Paints `colour` with per-pixel opacity `alpha` over `img` (premultiplied ARGB).
void paint_over(QImage& img, const Plane& alpha, const QColor& colour, double opacity = 1.0);

// Runs `row(y)` for every y in [0, height), the rows shared among the
// processor's cores. Each row must depend on nothing but its own y.
template <class F>
void for_each_row(int height, F row) {
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
  if (threads == 1 || height < 64) {
    for (int y = 0; y < height; ++y) row(y);
    return;
  }
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t)
    workers.emplace_back([&row, height, threads, t] {
      for (int y = t; y < height; y += threads) row(y);
    });
  for (int y = 0; y < height; y += threads) row(y);
  for (std::thread& worker : workers) worker.join();
}

inline double clamp01(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }
double smoothstep(double a, double b, double x);

}  // namespace zelvo::art
