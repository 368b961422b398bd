// SPDX-License-Identifier: GPL-3.0-or-later
// The sixty piece pictures: five sets of twelve figures, drawn from the chess
// glyphs of a free font and given a material, a bevel, an outline and a soft
// shadow of our own.
#include <QPainter>
#include <QRawFont>
#include <cmath>

#include "art.h"
#include "imaging.h"
#include "layout.h"
#include "noise.h"
#include "pieces.h"

namespace zelvo::art {
namespace {

// Every subpath turned the same way round, so that a winding fill covers
// the whole figure including the lines drawn inside it.
QPainterPath silhouette(const QPainterPath& glyph) {
  QPainterPath out;
  out.setFillRule(Qt::WindingFill);
  for (QPolygonF poly : glyph.toSubpathPolygons()) {
    double area = 0;
    for (int i = 0; i < poly.size(); ++i) {
      const QPointF& a = poly[i];
      const QPointF& b = poly[(i + 1) % poly.size()];
      area += a.x() * b.y() - b.x() * a.y();
    }
    if (area < 0) std::reverse(poly.begin(), poly.end());
    out.addPolygon(poly);
    out.closeSubpath();
  }
  return out;
}

// How tall each kind stands against the king of its set, so that a set
// reads as a set: the pawn clearly the smallest, the king the tallest.
constexpr double kRelativeHeight[kKinds] = {0.76, 0.91, 0.88, 0.81, 0.96, 1.0};

struct Material {
  std::vector<Rgb> ramp;  // shadow .. body .. highlight
  QColor line;            // the glyph's lines
  double line_opacity;
  QColor edge;            // the outline around the figure
  double outline = -1;    // its width, px at scale 1; -1 for the set's
  bool rim_outside = false;  // the outline lies under the body: only its outer half shows
};

struct SetLook {
  Material dark, light;
  double outline;       // px at scale 1
  double bevel_radius;  // px at scale 1; 0 for flat figures
  double bevel_depth;
  double gloss;         // strength of the specular spot
  double gloss_power;
  double shadow;        // opacity of the soft shadow
  bool engraved;        // lines cut into the surface instead of painted on it
  double grain = 0;     // streaks of carved wood or ivory in the body
};

SetLook set_look(int set) {
  switch (set) {
    case 1:  // bronze and silver
      return {{{{28, 12, 4}, {92, 48, 18}, {150, 90, 40}, {210, 152, 84}, {252, 214, 150}},
               QColor(255, 222, 160), 0.55, QColor(30, 16, 6)},
              {{{78, 84, 94}, {150, 156, 166}, {200, 205, 213}, {232, 236, 242}, {255, 255, 255}},
               QColor(40, 44, 54), 0.9, QColor(36, 40, 48)},
              1.0, 2.6, 1.2, 0.55, 24, 0.42, false};
    case 2:  // large black and cream
      return {{{{4, 4, 6}, {22, 22, 26}, {48, 48, 54}, {92, 92, 100}, {170, 170, 180}},
               QColor(236, 226, 200), 0.75, QColor(0, 0, 0)},
              {{{150, 122, 80}, {212, 190, 148}, {240, 228, 196}, {252, 246, 228}, {255, 255, 250}},
               QColor(40, 28, 14), 0.95, QColor(40, 28, 14)},
              1.1, 3.0, 1.1, 0.45, 20, 0.45, false};
    case 3:  // small flat black and white
      // The black figures get a light rim around them, or they would
      // vanish on the near-black squares of the black-and-white board
      // (36, 36, 38). The rim lies outside the body, which stays black, so
      // that on a white square the figure still reads as black and not
      // grey. Their inner lines are grey rather than white, for the same
      // reason.
      return {{{{16, 16, 16}}, QColor(140, 140, 140), 1.0, QColor(178, 178, 178), 2.6, true},
              {{{252, 252, 252}}, QColor(0, 0, 0), 1.0, QColor(0, 0, 0)},
              0.9, 0, 0, 0, 1, 0.0, false};
    case 4:  // red and cream
      return {{{{60, 4, 6}, {128, 14, 18}, {178, 30, 32}, {222, 80, 72}, {255, 170, 150}},
               QColor(255, 220, 190), 0.7, QColor(44, 0, 4)},
              {{{160, 130, 86}, {214, 194, 154}, {242, 232, 204}, {252, 248, 232}, {255, 255, 250}},
               QColor(70, 36, 20), 0.9, QColor(64, 34, 18)},
              1.0, 2.4, 1.2, 0.5, 22, 0.42, false};
    default:  // engraved: carved ebony and ivory
      return {{{{14, 8, 6}, {44, 28, 20}, {78, 54, 40}, {126, 96, 74}, {186, 156, 128}},
               QColor(176, 146, 110), 0.9, QColor(8, 4, 2)},
              {{{128, 110, 80}, {194, 178, 146}, {226, 216, 190}, {244, 238, 220}, {255, 253, 244}},
               QColor(92, 70, 44), 1.0, QColor(70, 54, 34)},
              1.0, 2.2, 1.8, 0.3, 14, 0.45, true, 0.22};
  }
}

// Turns a mask into a lit body: the blurred mask is a height field whose
// slopes catch a light from the top left.
QImage lit_body(const Plane& mask, const Material& m, const SetLook& look, double top, double bottom, double scale) {
  QImage out(mask.w, mask.h, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  const double lx = -0.5, ly = -0.7, lz = 0.85;
  const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  const double Lx = lx / ll, Ly = ly / ll, Lz = lz / ll;
  const double hx = Lx, hy = Ly, hz = Lz + 1;
  const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  const Plane height = look.bevel_radius > 0 ? blurred(mask, look.bevel_radius * scale) : mask;
  for (int y = 0; y < mask.h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < mask.w; ++x) {
      const double a = mask.at(x, y);
      if (a <= 0) continue;
      double t = 0.55;
      double gloss = 0;
      if (look.bevel_radius > 0) {
        const double gx = (height.get(x + 1, y) - height.get(x - 1, y)) * 0.5 * scale * look.bevel_depth * 6;
        const double gy = (height.get(x, y + 1) - height.get(x, y - 1)) * 0.5 * scale * look.bevel_depth * 6;
        const double nl = std::sqrt(gx * gx + gy * gy + 1);
        const double nx = -gx / nl, ny = -gy / nl, nz = 1 / nl;
        const double diffuse = nx * Lx + ny * Ly + nz * Lz;
        // Light falls off from the top of the figure to its foot.
        const double v = clamp01((y / double(scale) - top) / (bottom - top));
        t = 0.58 + (diffuse - Lz) * 1.1 + 0.16 * (0.5 - v);
        if (look.grain > 0) t += look.grain * fbm(x / double(scale) * 0.9, y / double(scale) * 0.09, 5150U, 3);
        const double specular = (nx * hx + ny * hy + nz * hz) / hl;
        gloss = look.gloss * std::pow(std::max(0.0, specular), look.gloss_power) * (1 - 0.6 * v);
      }
      const Rgb c = ramp(m.ramp, t) + Rgb{255, 255, 255} * gloss;
      row[x] = to_qrgb(c, a);
    }
  }
  return out;
}

}  // namespace

Glyphs load_glyphs(const QString& font_file) {
  Glyphs g;
  const QRawFont font(font_file, 1000.0);
  if (!font.isValid()) return g;
  // White (outlined) figures of the font, in our kind order.
  static constexpr char32_t kWhite[kKinds] = {0x2659, 0x2657, 0x2658, 0x2656, 0x2655, 0x2654};
  for (int k = 0; k < kKinds; ++k) {
    auto path_of = [&](char32_t cp) {
      const auto idx = font.glyphIndexesForString(QString::fromUcs4(&cp, 1));
      return idx.isEmpty() ? QPainterPath() : font.pathForGlyph(idx[0]);
    };
    g.light[k] = path_of(kWhite[k]);
    g.dark[k] = path_of(kWhite[k] + 6);
    g.light_shape[k] = silhouette(g.light[k]);
    g.dark_shape[k] = silhouette(g.dark[k]);
  }
  return g;
}

QTransform figure_transform(const QPainterPath& shape, QPointF centre_bottom, double height) {
  const QRectF b = shape.boundingRect();
  const double s = height / b.height();
  QTransform t;
  t.translate(centre_bottom.x() - b.center().x() * s, centre_bottom.y() - b.bottom() * s);
  t.scale(s, s);
  return t;
}

void paint_figure(QImage& img, const Glyphs& g, int kind, bool user, const FigureLook& f, double scale) {
  const SetLook look = set_look(f.look);
  const Material& m = user ? look.light : look.dark;
  const QPainterPath& shape = g.dark_shape[kind];
  const double outline = f.outline >= 0 ? f.outline : m.outline >= 0 ? m.outline : look.outline;
  // The outline straddles the edge, so the glyph itself is drawn that much
  // smaller to keep the whole figure at the wanted height.
  const double h = f.height - outline;
  const QPointF foot((f.centre_x) * scale, (f.foot - outline / 2) * scale);
  const QTransform t = figure_transform(shape, foot, h * scale);
  const double top = f.foot - f.height;

  const Plane mask = coverage(shape, t, img.width(), img.height());
  if (look.shadow > 0 && f.shadow) {
    const Plane soft = shifted(blurred(mask, 1.3 * scale), int(std::lround(scale)), int(std::lround(scale)));
    paint_over(img, soft, QColor(0, 0, 0), look.shadow);
  }
  QImage body = lit_body(mask, m, look, top, f.foot, scale);

  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double pen = outline * scale / t.m11();
  const QColor edge = f.edge.isValid() ? f.edge : m.edge;
  const bool rim_under = m.rim_outside && outline > 0;
  if (rim_under) {
    p.setTransform(t);
    p.strokePath(shape, QPen(edge, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.resetTransform();
  }
  p.drawImage(0, 0, body);
  p.setTransform(t);
  // The solid glyph leaves its inner lines open: on a dark figure they show
  // light, on a light figure they are painted dark. (The font's outlined
  // figures have heavier lines, which at these sizes would leave a light
  // figure more line than body.)
  const QPainterPath lines = shape.subtracted(g.dark[kind]);
  QColor line = m.line;
  line.setAlphaF(m.line_opacity);
  if (look.engraved) {
    // Cut into the surface: a shadow on the upper side of each groove and
    // a catch of light on the lower side.
    const double px = scale / t.m11();
    p.fillPath(lines.translated(-0.5 * px, -0.6 * px), QColor(0, 0, 0, user ? 120 : 200));
    p.fillPath(lines.translated(0.5 * px, 0.6 * px), QColor(255, 255, 255, user ? 200 : 90));
  }
  p.fillPath(lines, line);
  if (outline > 0 && !rim_under) p.strokePath(shape, QPen(edge, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

namespace {

FigureLook piece_look(int set, int k) {
  const FigureSpot spot = figure_spot(set);
  const double king = figure_height(set);
  FigureLook f;
  f.look = set;
  f.centre_x = spot.x;
  // The king's box is centred on the spot. Smaller figures stand nearly on
  // the king's foot line, raised a little so that a pawn does not look
  // dropped to the bottom of its square.
  f.height = king * kRelativeHeight[k / 2];
  f.foot = figure_middle_y(set) + king / 2 - 0.3 * (king - f.height);
  return f;
}

QImage paint_piece(const Glyphs& g, int set, int k, const FigureLook& f, double scale) {
  const int side = int(std::lround(kPieceSize[set - 1] * scale));
  QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  paint_figure(img, g, k / 2, k % 2 == 1, f, scale);
  return img;
}

// Middle of the part of a picture that is at least half opaque, with the
// partly covered edge pixels counted by how much they are covered.
QPointF visible_middle(const QImage& img) {
  double left = img.width(), right = 0, top = img.height(), bottom = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const double a = qAlpha(img.pixel(x, y)) / 255.0;
      if (a < 0.5) continue;
      left = std::min(left, x + 1 - a);
      right = std::max(right, x + a);
      top = std::min(top, y + 1 - a);
      bottom = std::max(bottom, y + a);
    }
  return {(left + right) / 2, (top + bottom) / 2};
}

}  // namespace

QImage render_piece(const Glyphs& g, int tas1_index, double scale) {
  if (tas1_index < 0 || tas1_index >= 60 || !(scale > 0)) return {};
  const int set = tas1_index / 12 + 1;
  const int k = tas1_index % 12;
  // Outline, shadow and antialiasing move the visible middle of a figure
  // a little from where its glyph was put; measure it at normal size and
  // put it back: each figure on the spot across, the king's box on it
  // up and down (the rest of the set follows the king).
  FigureLook f = piece_look(set, k);
  const QPointF own = visible_middle(paint_piece(g, set, k, f, 1));
  const QPointF king = visible_middle(paint_piece(g, set, 10 + k % 2, piece_look(set, 10 + k % 2), 1));
  f.centre_x += figure_spot(set).x - own.x();
  f.foot += figure_middle_y(set) - king.y();
  return paint_piece(g, set, k, f, scale);
}

}  // namespace zelvo::art
