// SPDX-License-Identifier: GPL-3.0-or-later
// The seven board bitmaps. Each pixel is worked out from where it falls: a
// square of the grid (the grid is the game's own, so the squares lie
// exactly where the window puts the pieces) or the frame around it.
#include <cmath>

#include "art.h"
#include "imaging.h"
#include "layout.h"
#include "noise.h"
#include "textures.h"

namespace zelvo::art {
namespace {

// Where a pixel lies on a square: the square's column and row (0 = a8),
// and the point inside it in pixels at scale 1.
struct SquarePoint {
  int col, row;
  double x, y;   // from the square's top-left corner
  double w, h;   // the square's size
  bool light() const { return (col + row) % 2 == 0; }
  // Distance to the nearest side of the square.
  double edge() const { return std::min(std::min(x, w - x), std::min(y, h - y)); }
};

// Where a pixel lies on the frame: the side it belongs to (mitred at the
// corners), the distance to the outer edge and to the inner edge.
struct FramePoint {
  int side;        // 0 top, 1 right, 2 bottom, 3 left
  double along;    // position along that side
  double outer;    // distance to the outer edge of the bitmap
  double inner;    // distance to the squares
  double mitre;    // distance to the nearest mitre line
};

std::uint32_t square_seed(int board, int col, int row) {
  return std::uint32_t(board * 1000 + row * 8 + col) * 2654435761U;
}

const Wood kBrownLight{{232, 196, 146}, {200, 152, 98}, 7.0, 1.4, 0.16, 0.22};
const Wood kBrownDark{{152, 96, 54}, {96, 54, 26}, 6.0, 1.4, 0.16, 0.25};
const Wood kWalnut{{104, 62, 34}, {56, 30, 14}, 5.0, 1.6, 0.18, 0.22};
const Wood kPaleLight{{244, 224, 186}, {226, 198, 152}, 8.0, 1.2, 0.14, 0.2};
const Wood kPaleDark{{206, 160, 104}, {170, 118, 66}, 7.0, 1.3, 0.16, 0.22};
const Wood kBirch{{236, 214, 172}, {208, 176, 126}, 9.0, 1.5, 0.15, 0.2};
const Wood kMidLight{{226, 184, 128}, {196, 146, 90}, 7.0, 1.4, 0.16, 0.22};
const Wood kMidDark{{132, 80, 42}, {86, 46, 20}, 6.0, 1.4, 0.16, 0.25};
const Wood kEbony{{70, 42, 26}, {30, 16, 8}, 5.0, 1.8, 0.2, 0.2};

Rgb square_wood(int board, const SquarePoint& s, const Wood& w, bool cross_grain) {
  // Each square is its own piece of timber: a different cut of the same
  // log, the grain turned a quarter on the dark squares for a parquet look.
  const std::uint32_t seed = square_seed(board, s.col, s.row);
  const double shift = lattice_random(s.col, s.row, std::uint32_t(board)) * 400;
  const double along = (cross_grain ? s.y : s.x) + shift;
  const double across = (cross_grain ? s.x : s.y) + shift * 0.37;
  Rgb c = wood(w, along, across, seed);
  // A fine seam where two squares meet.
  const double seam = smoothstep(0.0, 1.2, s.edge());
  return c * (0.8 + 0.2 * seam);
}

// Each side of the frame is its own length of timber with the grain
// running along it.
Rgb frame_wood(int board, const FramePoint& f, const Wood& w) {
  return wood(w, f.along + f.side * 517.0, f.outer + f.side * 41.0, std::uint32_t(board) * 77U + std::uint32_t(f.side));
}

// Raised look for a wide frame: a light outer rim, a shadow where it meets
// the squares, a thin line at each mitre.
Rgb bevel(Rgb c, const FramePoint& f, double light, double dark) {
  const bool lit = f.side == 0 || f.side == 3;
  double k = 1.0;
  if (f.outer < 3) k *= lit ? 1 + light * (1 - f.outer / 3) : 1 - dark * (1 - f.outer / 3);
  if (f.inner < 3) k *= lit ? 1 - dark * (1 - f.inner / 3) : 1 + light * 0.6 * (1 - f.inner / 3);
  if (f.mitre < 0.8) k *= 0.75 + 0.25 * f.mitre / 0.8;
  return c * k;
}

Rgb board_square(int board, const SquarePoint& s) {
  switch (board) {
    case 1:
      return square_wood(board, s, s.light() ? kBrownLight : kBrownDark, false);
    case 2: {
      // Soft light from the top left of each square.
      const double t = clamp01((s.x / s.w + s.y / s.h) / 2);
      const double glow = std::exp(-((s.x - s.w * 0.35) * (s.x - s.w * 0.35) + (s.y - s.h * 0.35) * (s.y - s.h * 0.35)) /
                                   (2 * 0.3 * s.w * 0.3 * s.w));
      if (s.light()) return mix(Rgb{255, 255, 255}, Rgb{206, 214, 232}, t * 0.9) + Rgb{4, 4, 4} * glow;
      return mix(Rgb{44, 82, 160}, Rgb{12, 30, 86}, t) + Rgb{22, 30, 40} * glow;
    }
    case 3:
      return s.light() ? Rgb{246, 246, 242} : Rgb{36, 36, 38};
    case 4:
      return square_wood(board, s, s.light() ? kPaleLight : kPaleDark, !s.light());
    case 5:
      return square_wood(board, s, s.light() ? kMidLight : kMidDark, !s.light());
    case 6: {
      // The corners are cut off diagonally and the dark ground shows
      // through, a small diamond where four squares meet.
      const double cut = 7.0;
      const double d = std::min(std::min(s.x + s.y, (s.w - s.x) + s.y), std::min(s.x + (s.h - s.y), (s.w - s.x) + (s.h - s.y)));
      const double inside = smoothstep(cut - 0.7, cut + 0.7, d);
      const Rgb ground{34, 20, 12};
      Rgb c = square_wood(board, s, s.light() ? kPaleLight : kMidDark, false);
      // A bevel along the cut: lit on the upper cuts, shaded on the lower.
      const double rim = 1 - smoothstep(cut + 0.5, cut + 2.5, d);
      c = c * (1 - 0.25 * rim * (s.y > s.h / 2 ? 1 : -0.4));
      return mix(ground, c, inside);
    }
    default: {
      // Neon: blue-grey glass lit along its edges.
      const double v = s.y / s.h;
      Rgb c = s.light() ? mix(Rgb{168, 182, 204}, Rgb{136, 150, 176}, v) : mix(Rgb{82, 98, 128}, Rgb{56, 70, 98}, v);
      const double e = s.edge();
      const double line = 1 - smoothstep(0.6, 1.6, e);
      const double glow = std::exp(-e / 3.0);
      const Rgb neon{200, 232, 255};
      c = mix(c, neon, 0.35 * glow);
      return mix(c, Rgb{236, 248, 255}, line * 0.9);
    }
  }
}

Rgb board_frame(int board, const FramePoint& f) {
  switch (board) {
    case 1:
      return bevel(frame_wood(board, f, kWalnut), f, 0.3, 0.35) * (f.inner < 1 ? 0.55 : 1.0);
    case 2: {
      Rgb c = mix(Rgb{20, 36, 84}, Rgb{8, 16, 44}, clamp01(f.outer / 6));
      return f.inner < 1 ? Rgb{140, 160, 210} : c;
    }
    case 3:
      return f.inner < 1 ? Rgb{0, 0, 0} : mix(Rgb{120, 120, 120}, Rgb{70, 70, 70}, clamp01(f.outer / 6));
    case 4: {
      Rgb c = bevel(frame_wood(board, f, kBirch), f, 0.25, 0.3);
      // A thin dark inlay line round the squares.
      if (f.inner < 1.5) c = c * 0.45;
      else if (f.inner > 3.5 && f.inner < 4.5) c = c * 0.8;
      return c;
    }
    case 5: {
      Rgb c = bevel(frame_wood(board, f, kEbony), f, 0.5, 0.4);
      if (f.inner < 1.5) c = Rgb{214, 170, 96} * (0.7 + 0.3 * (f.inner / 1.5));
      return c;
    }
    case 6: {
      Rgb c = bevel(frame_wood(board, f, kEbony), f, 0.45, 0.4);
      if (f.inner < 2) c = Rgb{34, 20, 12};
      return c;
    }
    default: {
      // Dark metal with a faint brushed texture and a neon rim round the squares.
      const double brush = fbm(f.along * 0.01, f.outer * 1.5, 707U + f.side, 2);
      Rgb c = Rgb{20, 24, 34} + Rgb{6, 7, 9} * brush;
      const double glow = std::exp(-std::max(0.0, f.inner - 1.0) / 4.0);
      c = mix(c, Rgb{120, 190, 255}, 0.45 * glow);
      if (f.inner < 1.2) c = Rgb{220, 240, 255};
      if (f.outer < 1.5) c = Rgb{90, 110, 140};
      return c;
    }
  }
}

}  // namespace

QImage render_board(int board, double scale) {
  if (board < 1 || board > board_style_count || !(scale > 0)) return {};
  const int size = board_side(board);
  const int side = int(std::lround(size * scale));
  const SquareGrid g = board_square_grid(board);
  // Squares end on whole pixels of the output, so their edges stay sharp.
  int ex[9], ey[9];
  for (int k = 0; k <= 8; ++k) {
    ex[k] = int(std::lround(g.edge_x(k) * scale));
    ey[k] = int(std::lround(g.edge_y(k) * scale));
  }
  QImage img(side, side, QImage::Format_RGB32);
  std::vector<QRgb*> lines(static_cast<std::size_t>(side));
  for (int py = 0; py < side; ++py) lines[static_cast<std::size_t>(py)] = reinterpret_cast<QRgb*>(img.scanLine(py));
  for_each_row(side, [&](int py) {
    QRgb* line = lines[static_cast<std::size_t>(py)];
    int row = -1;
    for (int k = 0; k < 8; ++k)
      if (py >= ey[k] && py < ey[k + 1]) row = k;
    const double v = (py + 0.5) / scale;
    for (int px = 0; px < side; ++px) {
      int col = -1;
      for (int k = 0; k < 8; ++k)
        if (px >= ex[k] && px < ex[k + 1]) col = k;
      const double u = (px + 0.5) / scale;
      Rgb c;
      if (col >= 0 && row >= 0) {
        const double x0 = double(ex[col]) / scale, y0 = double(ey[row]) / scale;
        SquarePoint s{col, row, u - x0, v - y0, double(ex[col + 1] - ex[col]) / scale, double(ey[row + 1] - ey[row]) / scale};
        c = board_square(board, s);
      } else {
        const double d[4] = {v, size - u, size - v, u};
        int side_index = 0;
        for (int i = 1; i < 4; ++i)
          if (d[i] < d[side_index]) side_index = i;
        const double ix0 = double(ex[0]) / scale, ix1 = double(ex[8]) / scale;
        const double iy0 = double(ey[0]) / scale, iy1 = double(ey[8]) / scale;
        const double in[4] = {iy0 - v, u - ix1, v - iy1, ix0 - u};
        // Mitre lines run from each outer corner to the inner corner.
        const double m1 = std::fabs(u - v) / std::sqrt(2.0), m2 = std::fabs((size - u) - v) / std::sqrt(2.0);
        FramePoint f{side_index, side_index % 2 == 0 ? u : v, d[side_index], in[side_index], std::min(m1, m2)};
        c = board_frame(board, f);
      }
      line[px] = to_qrgb(c);
    }
  });
  return img;
}

}  // namespace zelvo::art
