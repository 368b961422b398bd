// The four window backgrounds, 1024 x 768 at scale 1.
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "art.h"
#include "noise.h"
#include "textures.h"

namespace zelvo::art {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

template <class F>
QImage per_pixel(int scale, F colour_at) {
  QImage img(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
  for (int py = 0; py < img.height(); ++py) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(py));
    for (int px = 0; px < img.width(); ++px) line[px] = to_qrgb(colour_at((px + 0.5) / scale, (py + 0.5) / scale));
  }
  return img;
}

QImage wood_planks(int scale) {
  // Planks laid lengthwise, each a different board, with dark joints.
  const Wood w{{222, 140, 66}, {156, 74, 24}, 16.0, 2.8, 0.2, 0.3};
  constexpr double plank = 154;
  return per_pixel(scale, [&](double x, double y) {
    const int n = int(std::floor(y / plank));
    const double in = y - n * plank;
    const double joint_offset = lattice_random(n, 0, 31U) * 900;
    const double x_run = x + joint_offset;
    const int piece = int(std::floor(x_run / 700));
    const double in_x = x_run - piece * 700;
    Rgb c = wood(w, x_run * 0.8, in + n * 97.0 + piece * 33.0, std::uint32_t(n * 131 + piece * 7 + 5));
    const double edge = std::min(std::min(in, plank - in), std::min(in_x, 700 - in_x));
    c = c * (0.55 + 0.45 * smoothstep(0.0, 2.0, edge));
    return c;
  });
}

QImage wood_chips(int scale) {
  QImage img(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);
  // Shavings fall where they like, but thicker towards the middle so the
  // edges of the window stay calm.
  const int count = 2600;
  for (int i = 0; i < count; ++i) {
    auto rnd = [&](int k) { return lattice_random(i, k, 202U); };
    const double x = rnd(0) * (kWidth + 80) - 40, y = rnd(1) * (kHeight + 80) - 40;
    const double len = 10 + 38 * std::pow(rnd(2), 1.6);
    const double wid = len * (0.18 + 0.22 * rnd(3));
    const double angle = rnd(4) * 360;
    // A chip is a lens with a ragged outline.
    QPainterPath chip;
    const int steps = 18;
    for (int s = 0; s < steps; ++s) {
      const double a = 2 * M_PI * s / steps;
      const double r = 1 + 0.22 * (lattice_random(i, 100 + s, 203U) - 0.5);
      const double px = std::cos(a) * len / 2 * r;
      const double py = std::sin(a) * wid / 2 * r * (0.6 + 0.4 * std::fabs(std::cos(a)));
      if (s == 0) chip.moveTo(px, py);
      else chip.lineTo(px, py);
    }
    chip.closeSubpath();
    p.save();
    p.translate(x, y);
    p.rotate(angle);
    // Shadow on what lies below, then the chip lit from the top left.
    p.fillPath(chip.translated(1.5, 1.5), QColor(0, 0, 0, 150));
    const double tone = rnd(5);
    const QColor base = QColor::fromRgbF(0.72 + 0.26 * tone, 0.36 + 0.26 * tone, 0.08 + 0.12 * tone);
    QLinearGradient grad(0, -wid / 2, 0, wid / 2);
    grad.setColorAt(0, base.lighter(135));
    grad.setColorAt(0.5, base);
    grad.setColorAt(1, base.darker(170));
    p.fillPath(chip, grad);
    // Grain lines along the chip.
    p.setClipPath(chip);
    QPen pen(base.darker(150), 0.6);
    p.setPen(pen);
    for (int l = 0; l < 4; ++l) {
      const double off = (lattice_random(i, 300 + l, 204U) - 0.5) * wid;
      p.drawLine(QPointF(-len / 2, off), QPointF(len / 2, off + (lattice_random(i, 400 + l, 205U) - 0.5) * 2));
    }
    p.restore();
  }
  return img;
}

QImage clouds(int scale) {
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

QImage render_background(int background, int scale) {
  if (scale < 1) return {};
  switch (background) {
    case 1: return wood_planks(scale);
    case 2: return wood_chips(scale);
    case 3: return clouds(scale);
    case 4: {
      QImage img(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
      img.fill(Qt::black);
      return img;
    }
    default: return {};
  }
}

}  // namespace zelvo::art
