// SPDX-License-Identifier: GPL-3.0-or-later
// The drag icons, the program's icon and the About box's picture.
#include <QFont>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "art.h"
#include "layout.h"
#include "pieces.h"

namespace zelvo::art {
namespace {

constexpr int kIcon = 32;

QImage transparent(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

// The arrow of an empty square: the usual pointer shape with its tip on the
// hot spot (6, 7), white with a black rim.
QImage arrow(int scale) {
  QImage img = transparent(kIcon * scale, kIcon * scale);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);
  // The outline runs through pixel centres, so the tip, round-joined,
  // fills the hot-spot pixel and nothing above it or to its left.
  p.translate(6.5, 7.5);
  const QPointF shape[] = {{0, 0}, {0, 17}, {4, 13}, {7, 20}, {10, 19}, {7, 12.5}, {12, 12.5}};
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(std::begin(shape), std::end(shape))));
  path.closeSubpath();
  p.fillPath(path.translated(1, 1), QColor(0, 0, 0, 70));
  p.fillPath(path, Qt::white);
  p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  return img;
}

// The program's icon at 16 pixels, set pixel by pixel: scaled down from the
// 64-pixel design the knight melts into a blob. The same tile of four
// squares, with a knight of hard edges: ears, eye, muzzle, the jaw cut back,
// the neck and the base.
QImage pixel_program_icon() {
  static constexpr const char* knight[16] = {
      "                ",
      "                ",
      "      oo o      ",
      "     owwowo     ",
      "    owwwwwwo    ",
      "   owwewwwwso   ",
      "  owwwwwwwwso   ",
      " owwwwwwwwwwso  ",
      " owwwoowwwwwso  ",
      "  oo  owwwwwso  ",
      "     owwwwwwso  ",
      "    owwwwwwwso  ",
      "   owwwwwwwwwso ",
      "   oooooooooooo ",
      "                ",
      "                ",
  };
  const QColor light(236, 206, 160), dark(150, 92, 48), rim(96, 56, 28);
  QImage img = transparent(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
      const bool corner = (x == 0 || x == 15) && (y == 0 || y == 15);
      const bool inner_corner = (x == 1 || x == 14) && (y == 1 || y == 14);
      QColor c = ((x < 8) == (y < 8)) ? light : dark;
      if (edge || inner_corner) c = rim;
      if (corner) continue;
      switch (knight[y][x]) {
        case 'o': c = QColor(28, 16, 8); break;
        case 'w': c = QColor(252, 248, 238); break;
        case 's': c = QColor(196, 176, 146); break;
        case 'e': c = QColor(28, 16, 8); break;
        default: break;
      }
      img.setPixelColor(x, y, c);
    }
  return img;
}

}  // namespace

QImage render_drag_icon(const Glyphs& g, bool user, int kind, int scale) {
  if (scale < 1 || kind < 0 || kind > 6 || (kind == 6 && !user)) return {};
  if (kind == 6) return arrow(scale);
  QImage img = transparent(kIcon * scale, kIcon * scale);
  FigureLook f;
  f.look = 3;  // flat black and white, clear at pointer size
  f.centre_x = 16;
  f.foot = 30;
  f.height = 27 * (kind == 0 ? 0.8 : kind == 3 ? 0.88 : 1.0);
  f.outline = user ? 1.0 : 0.7;
  f.edge = QColor(0, 0, 0);
  f.shadow = false;
  paint_figure(img, g, kind, user, f, scale);
  return img;
}

QImage render_program_icon(const Glyphs& g, int size) {
  if (size == 16) return pixel_program_icon();
  QImage img = transparent(size, size);
  const double k = size / 64.0;  // the design is drawn on a 64-pixel grid
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(k, k);
    // A tile of four board squares with rounded corners.
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    p.setClipPath(tile);
    const QColor light(236, 206, 160), dark(150, 92, 48);
    p.fillRect(QRectF(2, 2, 30, 30), light);
    p.fillRect(QRectF(32, 2, 30, 30), dark);
    p.fillRect(QRectF(2, 32, 30, 30), dark);
    p.fillRect(QRectF(32, 32, 30, 30), light);
    QLinearGradient sheen(0, 0, 64, 64);
    sheen.setColorAt(0, QColor(255, 255, 255, 70));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    sheen.setColorAt(1, QColor(0, 0, 0, 60));
    p.fillRect(QRectF(0, 0, 64, 64), sheen);
    p.setClipping(false);
    p.setPen(QPen(QColor(60, 32, 14), 2));
    p.drawPath(tile);
  }
  FigureLook f;
  f.look = 2;
  f.centre_x = 32 * k;
  f.foot = 56 * k;
  f.height = 48 * k;
  f.outline = std::max(0.8, 1.6 * k);
  paint_figure(img, g, 2, true, f, 1);
  return img;
}

namespace {

// SVG path data for a path already in icon units.
QString svg_path(const QPainterPath& path) {
  QString d;
  const auto num = [](double v) { return QString::number(v, 'f', 3); };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      d += QStringLiteral("M%1 %2").arg(num(e.x), num(e.y));
    } else if (e.isLineTo()) {
      d += QStringLiteral("L%1 %2").arg(num(e.x), num(e.y));
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
      d += QStringLiteral("C%1 %2 %3 %4 %5 %6").arg(num(e.x), num(e.y), num(c2.x), num(c2.y), num(end.x), num(end.y));
      i += 2;
    }
  }
  return d;
}

QString svg_rule(const QPainterPath& path) {
  return path.fillRule() == Qt::WindingFill ? QStringLiteral("nonzero") : QStringLiteral("evenodd");
}

}  // namespace

QString render_program_icon_svg(const Glyphs& g) {
  // The figure placed exactly as render_program_icon places it at 64 pixels.
  constexpr int kind = 2;
  constexpr double outline = 1.6;
  const QPainterPath& shape = g.dark_shape[kind];
  const QTransform t = figure_transform(shape, QPointF(32, 56 - outline / 2), 48 - outline);
  const QPainterPath figure = t.map(shape);
  const QPainterPath lines = t.map(shape.subtracted(g.dark[kind]));
  const QRectF box = figure.boundingRect();
  const auto num = [](double v) { return QString::number(v, 'f', 3); };

  QString svg;
  svg += QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n"
      "  <defs>\n"
      "    <linearGradient id=\"sheen\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"64\" y2=\"64\">\n"
      "      <stop offset=\"0\" stop-color=\"#fff\" stop-opacity=\"0.275\"/>\n"
      "      <stop offset=\"0.5\" stop-color=\"#fff\" stop-opacity=\"0\"/>\n"
      "      <stop offset=\"1\" stop-color=\"#000\" stop-opacity=\"0.235\"/>\n"
      "    </linearGradient>\n");
  // The cream material of the large set, light from the upper left.
  svg += QStringLiteral(
             "    <linearGradient id=\"body\" gradientUnits=\"userSpaceOnUse\" x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\">\n"
             "      <stop offset=\"0\" stop-color=\"#fffffa\"/>\n"
             "      <stop offset=\"0.35\" stop-color=\"#f0e4c4\"/>\n"
             "      <stop offset=\"0.8\" stop-color=\"#d4be94\"/>\n"
             "      <stop offset=\"1\" stop-color=\"#967a50\"/>\n"
             "    </linearGradient>\n"
             "    <filter id=\"soft\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\">"
             "<feGaussianBlur stdDeviation=\"1.3\"/></filter>\n"
             "  </defs>\n")
             .arg(num(box.left()), num(box.top()), num(box.right()), num(box.bottom()));
  svg += QStringLiteral(
      // Shapes with the tile's rounded corners rather than a clip path,
      // which not every icon renderer supports.
      "  <rect x=\"2\" y=\"2\" width=\"60\" height=\"60\" rx=\"10\" fill=\"#eccea0\"/>\n"
      "  <path d=\"M32 2H52A10 10 0 0 1 62 12V32H32Z\" fill=\"#965c30\"/>\n"
      "  <path d=\"M2 32H32V62H12A10 10 0 0 1 2 52Z\" fill=\"#965c30\"/>\n"
      "  <rect x=\"2\" y=\"2\" width=\"60\" height=\"60\" rx=\"10\" fill=\"url(#sheen)\"/>\n"
      "  <rect x=\"2\" y=\"2\" width=\"60\" height=\"60\" rx=\"10\" fill=\"none\" stroke=\"#3c200e\" stroke-width=\"2\"/>\n");
  const QString d = svg_path(figure), rule = svg_rule(figure);
  svg += QStringLiteral("  <path d=\"%1\" fill-rule=\"%2\" fill=\"#000\" fill-opacity=\"0.45\" "
                        "transform=\"translate(1 1)\" filter=\"url(#soft)\"/>\n")
             .arg(d, rule);
  svg += QStringLiteral("  <path d=\"%1\" fill-rule=\"%2\" fill=\"url(#body)\"/>\n").arg(d, rule);
  svg += QStringLiteral("  <path d=\"%1\" fill-rule=\"%2\" fill=\"#281c0e\" fill-opacity=\"0.95\"/>\n")
             .arg(svg_path(lines), svg_rule(lines));
  svg += QStringLiteral("  <path d=\"%1\" fill-rule=\"%2\" fill=\"none\" stroke=\"#281c0e\" stroke-width=\"%3\" "
                        "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n")
             .arg(d, rule, num(outline));
  svg += QStringLiteral("</svg>\n");
  return svg;
}

QImage render_about(const Glyphs& g, const QString& title_font, int scale) {
  return render_about(g, title_font, scale, QStringLiteral("Zelvo Satranç"));
}

QImage render_about(const Glyphs& g, const QString& title_font, int scale, const QString& title_text) {
  constexpr int w = 222, h = 224;
  QImage img(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    // Night-blue ground, lighter behind the board.
    QRadialGradient ground(QPointF(w * 0.5, h * 0.72), w * 0.9);
    ground.setColorAt(0, QColor(40, 70, 170));
    ground.setColorAt(0.6, QColor(10, 22, 96));
    ground.setColorAt(1, QColor(2, 6, 40));
    p.fillRect(QRectF(0, 0, w, h), ground);

    // A corner of the dark-framed board, seen from the player's chair:
    // the bottom-left of the board (a1) leaning away into the picture.
    const int board = 5;
    const QImage bitmap = render_board(board, scale * 2);
    const SquareGrid grid = board_square_grid(board);
    const double bx0 = 0, by0 = grid.edge_y(3), bx1 = grid.edge_x(5), by1 = 483;
    const QRectF src(bx0 * scale * 2, by0 * scale * 2, (bx1 - bx0) * scale * 2, (by1 - by0) * scale * 2);
    const QPolygonF far_near({QPointF(28, 92), QPointF(246, 92), QPointF(260, 236), QPointF(-44, 236)});
    QTransform proj;
    const QPolygonF flat({QPointF(bx0, by0), QPointF(bx1, by0), QPointF(bx1, by1), QPointF(bx0, by1)});
    QTransform::quadToQuad(flat, far_near, proj);
    p.save();
    p.setTransform(proj * QTransform::fromScale(scale, scale));
    p.drawImage(QRectF(bx0, by0, bx1 - bx0, by1 - by0), bitmap, src);
    p.restore();
    // Fade the far edge of the board into the ground.
    QLinearGradient fade(0, 90, 0, 120);
    fade.setColorAt(0, QColor(10, 22, 96, 255));
    fade.setColorAt(1, QColor(10, 22, 96, 0));
    p.fillRect(QRectF(0, 88, w, 32), fade);
    p.end();

    // Figures stand upright on their projected squares, smaller further off.
    struct Placed {
      int col, row, kind;  // row 0 = rank 1 (nearest)
      bool user;
    };
    // Drawn from the back to the front, so nearer figures cover farther ones.
    const Placed placed[] = {{3, 3, 1, false}, {1, 3, 0, false}, {2, 2, 0, false}, {1, 1, 2, true},
                             {3, 1, 4, true},  {0, 0, 3, true},  {2, 0, 5, true}};
    for (const Placed& pc : placed) {
      const double cx = (grid.edge_x(pc.col) + grid.edge_x(pc.col + 1)) / 2;
      const double cy = grid.edge_y(7 - pc.row) + grid.step_y * 0.62;
      const QPointF foot = proj.map(QPointF(cx, cy));
      const double depth = (foot.y() - 92) / (236 - 92);
      FigureLook f;
      f.look = pc.user ? 4 : 2;
      f.centre_x = foot.x() * scale;
      f.foot = foot.y() * scale;
      f.height = (26 + 22 * depth) * scale;
      f.outline = 1.0 * scale;
      paint_figure(img, g, pc.kind, pc.user, f, 1);
    }
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);
  // The title, in gold with a dark rim and a soft drop.
  const int id = QFontDatabase::addApplicationFont(title_font);
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  QFont font(families.isEmpty() ? QStringLiteral("Serif") : families.first());
  font.setBold(true);
  font.setPixelSize(100);
  QPainterPath title;
  title.addText(0, 0, font, title_text);
  // As wide as the picture allows, with a margin on each side.
  const QRectF raw = title.boundingRect();
  title = QTransform::fromScale(200 / raw.width(), 200 / raw.width()).map(title);
  const QRectF tb = title.boundingRect();
  title.translate((w - tb.width()) / 2 - tb.left(), 46 - tb.bottom());
  p.fillPath(title.translated(1.5, 2), QColor(0, 0, 0, 150));
  QLinearGradient gold(0, 46 - tb.height(), 0, 46);
  gold.setColorAt(0, QColor(255, 244, 190));
  gold.setColorAt(0.45, QColor(236, 186, 72));
  gold.setColorAt(0.55, QColor(200, 140, 40));
  gold.setColorAt(1, QColor(255, 214, 120));
  p.setPen(QPen(QColor(70, 36, 6), 1.1));
  p.setBrush(gold);
  p.drawPath(title);
  // A thin rule under the title.
  QLinearGradient rule(20, 0, w - 20, 0);
  rule.setColorAt(0, QColor(255, 214, 120, 0));
  rule.setColorAt(0.5, QColor(255, 214, 120, 220));
  rule.setColorAt(1, QColor(255, 214, 120, 0));
  p.fillRect(QRectF(20, 55, w - 40, 1.2), rule);
  return img;
}

}  // namespace zelvo::art
