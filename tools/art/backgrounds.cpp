// SPDX-License-Identifier: GPL-3.0-or-later
// The four window backgrounds, 1024 x 768 at scale 1.
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "art.h"
#include "imaging.h"
#include "noise.h"
#include "textures.h"

namespace zelvo::art {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

int scaled(int side, double scale) { return int(std::lround(side * scale)); }

template <class F>
QImage per_pixel(double scale, F colour_at) {
  QImage img(scaled(kWidth, scale), scaled(kHeight, scale), QImage::Format_RGB32);
  // scanLine() of a shared image would copy it in each thread: the rows are
  // taken once, before the threads start.
  std::vector<QRgb*> lines(static_cast<std::size_t>(img.height()));
  for (int py = 0; py < img.height(); ++py) lines[static_cast<std::size_t>(py)] = reinterpret_cast<QRgb*>(img.scanLine(py));
  const int width = img.width();
  for_each_row(img.height(), [&](int py) {
    QRgb* line = lines[static_cast<std::size_t>(py)];
    for (int px = 0; px < width; ++px) line[px] = to_qrgb(colour_at((px + 0.5) / scale, (py + 0.5) / scale));
  });
  return img;
}

QImage wood_planks(double scale) {
  // Planks laid lengthwise, each a different board, with dark joints.
  const Wood w{{222, 140, 66}, {156, 74, 24}, 16.0, 1.8, 0.2, 0.3};
  constexpr double plank = 154;
  return per_pixel(scale, [&](double x, double y) {
    const int n = int(std::floor(y / plank));
    const double in = y - n * plank;
    // Each plank runs the whole width: a butt joint across a plank read as
    // a seam in the picture wherever it came near the board.
    const double joint_offset = lattice_random(n, 0, 31U) * 900;
    const double x_run = x + joint_offset;
    // Stretching the grain makes the rings run long, as in a sawn plank.
    Rgb c = wood(w, x_run * 0.5, in + n * 97.0, std::uint32_t(n * 131 + 5));
    // No two planks quite the same colour.
    c = c * (0.9 + 0.2 * lattice_random(n, 0, 32U));
    const double edge = std::min(in, plank - in);
    c = c * (0.55 + 0.45 * smoothstep(0.0, 2.0, edge));
    return c;
  });
}

// One random number in [0, 1) for chip i, property k.
double chip_random(int i, int k) { return lattice_random(i, k, 202U); }

// A flake: an irregular, slightly pointed lens.
QPainterPath flake(int i, double len, double wid) {
  QPainterPath path;
  const int corners = 9 + int(chip_random(i, 20) * 6);
  for (int s = 0; s < corners; ++s) {
    const double a = 2 * std::numbers::pi * s / corners;
    const double r = 0.75 + 0.35 * chip_random(i, 100 + s);
    const QPointF pt(std::cos(a) * len / 2 * r, std::sin(a) * wid / 2 * r * (0.55 + 0.45 * std::fabs(std::cos(a))));
    if (s == 0) path.moveTo(pt);
    else path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

// A splinter: long and thin with torn, slanted ends.
QPainterPath splinter(int i, double len, double wid) {
  const double a = (chip_random(i, 30) - 0.5) * wid * 1.5, b = (chip_random(i, 31) - 0.5) * wid * 1.5;
  QPainterPath path;
  path.moveTo(-len / 2, -wid / 2 + a * 0.3);
  path.lineTo(len / 2 - wid * chip_random(i, 32), -wid / 2);
  path.lineTo(len / 2 + wid * 0.8, b * 0.2);
  path.lineTo(len / 2 - wid * chip_random(i, 33), wid / 2);
  path.lineTo(-len / 2 + wid * chip_random(i, 34), wid / 2);
  path.lineTo(-len / 2 - wid * 0.6, a * 0.2);
  path.closeSubpath();
  return path;
}

// A shaving: a curled strip, part of a ring.
QPainterPath shaving(int i, double radius, double wid) {
  const double sweep = 120 + 170 * chip_random(i, 40);
  QPainterPath path;
  const QRectF outer(-radius, -radius, 2 * radius, 2 * radius);
  const QRectF inner = outer.adjusted(wid, wid, -wid, -wid);
  path.arcMoveTo(outer, 0);
  path.arcTo(outer, 0, sweep);
  path.arcTo(inner, sweep, -sweep);
  path.closeSubpath();
  return path;
}

QImage wood_chips(double scale) {
  QImage img(scaled(kWidth, scale), scaled(kHeight, scale), QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);
  const int count = 1700;
  for (int i = 0; i < count; ++i) {
    const double x = chip_random(i, 0) * (kWidth + 80) - 40, y = chip_random(i, 1) * (kHeight + 80) - 40;
    const double size = 12 + 46 * std::pow(chip_random(i, 2), 1.8);
    const double kind = chip_random(i, 3);
    QPainterPath chip;
    double wid;
    if (kind < 0.55) {
      wid = size * (0.3 + 0.25 * chip_random(i, 4));
      chip = flake(i, size, wid);
    } else if (kind < 0.92) {
      wid = 2.5 + 4 * chip_random(i, 4);
      chip = splinter(i, size * 1.3, wid);
    } else {
      wid = 2.5 + 3.5 * chip_random(i, 4);
      chip = shaving(i, 5 + size * 0.3, wid);
    }
    p.save();
    p.translate(x, y);
    p.rotate(chip_random(i, 5) * 360);
    // A chip throws a shadow on what lies below it, and it is lit from
    // the top left, darker along its lower edge.
    p.fillPath(chip.translated(1.6, 2.0), QColor(0, 0, 0, 170));
    const double tone = chip_random(i, 6);
    const QColor base = QColor::fromRgbF(0.70 + 0.28 * tone, 0.34 + 0.24 * tone, 0.06 + 0.10 * tone);
    if (kind < 0.92) {
      QLinearGradient light(0, -wid / 2, 0, wid / 2);
      light.setColorAt(0, base.lighter(140));
      light.setColorAt(0.45, base);
      light.setColorAt(1, base.darker(190));
      p.fillPath(chip, light);
    } else {
      // A curl is lit on its outside and dark inside the roll.
      const double r = 5 + size * 0.3;
      QRadialGradient curl(QPointF(0, 0), r);
      curl.setColorAt((r - wid) / r, base.darker(200));
      curl.setColorAt((r - wid * 0.4) / r, base.lighter(130));
      curl.setColorAt(1, base.darker(120));
      p.fillPath(chip, curl);
    }
    // Grain: fine lines along the chip, some darker, some lighter.
    p.setClipPath(chip);
    const int lines = 3 + int(size / 8);
    for (int l = 0; l < lines; ++l) {
      const double off = (chip_random(i, 300 + l) - 0.5) * std::max(wid, size * 0.4);
      const double tilt = (chip_random(i, 400 + l) - 0.5) * 3;
      const bool dark = chip_random(i, 500 + l) < 0.7;
      p.setPen(QPen(dark ? base.darker(160) : base.lighter(125), 0.4 + 0.5 * chip_random(i, 600 + l)));
      p.drawLine(QPointF(-size, off - tilt), QPointF(size, off + tilt));
    }
    p.setClipping(false);
    p.setPen(QPen(base.darker(260), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chip);
    p.restore();
  }
  return img;
}

QImage clouds(double scale) {
  const std::vector<Rgb> sky{{2, 4, 18}, {6, 14, 48}, {18, 40, 98}, {52, 86, 156}, {120, 150, 208}};
  return per_pixel(scale, [&](double x, double y) {
    const double warp = fbm(x * 0.003, y * 0.003, 303U, 3) * 120;
    const double n = fbm((x + warp) * 0.0032, (y - warp * 0.6) * 0.0045, 304U, 7, 0.55);
    const double wisps = turbulence(x * 0.006, y * 0.009, 305U, 5);
    // Darker towards the bottom, like a night sky over a horizon.
    const double t = 0.42 + 0.75 * n + 0.25 * (wisps - 0.3) - 0.18 * (y / kHeight);
    return ramp(sky, t);
  });
}

}  // namespace

QImage render_background(int background, double scale) {
  if (!(scale > 0)) return {};
  switch (background) {
    case 1: return wood_planks(scale);
    case 2: return wood_chips(scale);
    case 3: return clouds(scale);
    case 4: {
      QImage img(scaled(kWidth, scale), scaled(kHeight, scale), QImage::Format_RGB32);
      img.fill(Qt::black);
      return img;
    }
    default: return {};
  }
}

}  // namespace zelvo::art
