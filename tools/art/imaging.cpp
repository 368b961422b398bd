// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zelvo::art {

// Paints the path into a one-byte alpha image and copies each byte as byte/255, so covered pixels
// read 1 and antialiased edges fall between.
Plane coverage(const QPainterPath& path, const QTransform& t, int w, int h) {
  QImage img(w, h, QImage::Format_Alpha8);
  // A new QImage holds undefined bytes, so it is zeroed before painting.
  img.fill(0);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(t);
    p.fillPath(path, Qt::black);
  }
  Plane out(w, h);
  for (int y = 0; y < h; ++y) {
    const uchar* row = img.constScanLine(y);
    for (int x = 0; x < w; ++x) out.at(x, y) = row[x] / 255.0f;
  }
  return out;
}

namespace {

// Sliding box average along rows or columns: the sum starts over the window around index 0, with
// clamped reads repeating the edge value, and each step adds the sample at i+r+1 and drops the one
// at i-r. With r = 1 each output is the mean of three neighbours.
void box_pass(const Plane& in, Plane& out, int r, bool horizontal) {
  const int n = horizontal ? in.w : in.h;
  const int lines = horizontal ? in.h : in.w;
  const float norm = 1.0f / float(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    auto read = [&](int i) { return horizontal ? in.get(i, l) : in.get(l, i); };
    float sum = 0;
    for (int i = -r; i <= r; ++i) sum += read(i);
    for (int i = 0; i < n; ++i) {
      (horizontal ? out.at(i, l) : out.at(l, i)) = sum * norm;
      sum += read(i + r + 1) - read(i - r);
    }
  }
}

}  // namespace

Plane blurred(const Plane& p, double radius) {
  // Radius 4 gives 2.5, which rounds to r = 3; below 0.8 r is 0 and the plane comes back
  // unchanged. The passes ping-pong between a and b and end in a.
  const int r = std::max(0, int(std::lround(radius / 1.6)));
  if (r == 0) return p;
  Plane a = p, b(p.w, p.h);
  for (int i = 0; i < 3; ++i) {
    box_pass(a, b, r, true);
    box_pass(b, a, r, false);
  }
  return a;
}

Plane shifted(const Plane& p, int dx, int dy) {
  Plane out(p.w, p.h);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const int sx = x - dx, sy = y - dy;
      if (sx >= 0 && sy >= 0 && sx < p.w && sy < p.h) out.at(x, y) = p.at(sx, sy);
    }
  return out;
}

Rgb rgb(const QColor& c) { return {double(c.red()), double(c.green()), double(c.blue())}; }

Rgb mix(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb ramp(const std::vector<Rgb>& stops, double t) {
  if (stops.size() == 1) return stops[0];
  // Three stops and t = 0.75 give t = 1.5 and i = 1, halfway from stop 1 to stop 2; t = 1 gives i
  // = 1 with weight 1, the last stop.
  t = clamp01(t) * double(stops.size() - 1);
  const int i = std::min(int(t), int(stops.size()) - 2);
  return mix(stops[size_t(i)], stops[size_t(i) + 1], t - i);
}

QRgb to_qrgb(const Rgb& c, double alpha) {
  auto ch = [&](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0) * clamp01(alpha))); };
  return qRgba(ch(c.r), ch(c.g), ch(c.b), int(std::lround(255 * clamp01(alpha))));
}

// Source-over on premultiplied pixels: each channel becomes colour times a plus the old value
// times (1 - a), and pixels with no coverage are left untouched. The image must be 32-bit and no
// larger than the plane.
void paint_over(QImage& img, const Plane& alpha, const QColor& colour, double opacity) {
  const Rgb c = rgb(colour);
  for (int y = 0; y < img.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const double a = clamp01(alpha.at(x, y) * opacity);
      if (a <= 0) continue;
      const QRgb d = row[x];
      row[x] = qRgba(int(std::lround(c.r * a + qRed(d) * (1 - a))), int(std::lround(c.g * a + qGreen(d) * (1 - a))),
                     int(std::lround(c.b * a + qBlue(d) * (1 - a))), int(std::lround(255 * a + qAlpha(d) * (1 - a))));
    }
  }
}

double smoothstep(double a, double b, double x) {
  const double t = clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}

}  // namespace zelvo::art
