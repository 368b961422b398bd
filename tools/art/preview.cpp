// SPDX-License-Identifier: GPL-3.0-or-later
// The start position as the window would show it, for checking by eye that
// every figure stands in the middle of its square, and the numbers to go
// with it.
#include "preview.h"

#include <QPainter>
#include <cmath>

#include "art.h"
#include "layout.h"

namespace zelvo::art {
namespace {

// Piece picture of the start position on square index i (0 = a8), as the
// number k = 0..11 within a set, or -1 for an empty square.
int start_piece(int index) {
  static constexpr int kBackRank[8] = {3, 2, 1, 4, 5, 1, 2, 3};  // rook knight bishop queen king ...
  const int row = index / 8, col = index % 8;
  if (row == 0) return kBackRank[col] * 2;
  if (row == 1) return 0;
  if (row == 6) return 1;
  if (row == 7) return kBackRank[col] * 2 + 1;
  return -1;
}

// The window works in whole pixels; twips are rounded to the nearest one.
int to_pixels(double px) { return int(std::lround(px)); }

constexpr int kMargin = 10, kBorder = 2;

// The figure is where the picture is at least half opaque; the soft shadow
// never gets that dark, so it does not count.
QRect figure_box(const QImage& piece) {
  int x0 = piece.width(), y0 = piece.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < piece.height(); ++y)
    for (int x = 0; x < piece.width(); ++x)
      if (qAlpha(piece.pixel(x, y)) >= 128) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

}  // namespace

QImage render_preview(const Glyphs& g, int board, int set, int scale) {
  if (board < 1 || board > board_style_count || set < 1 || set > piece_set_count) return {};
  const int size = board_side(board);
  const int box = size + 2 * kBorder;
  QImage img((box + 2 * kMargin) * scale, (box + 2 * kMargin) * scale, QImage::Format_RGB32);
  img.fill(QColor(192, 192, 192));
  QPainter p(&img);
  p.scale(scale, scale);
  // A sunken 2-pixel border like the board box of the window.
  const int o = kMargin;
  p.fillRect(o, o, box, 1, QColor(128, 128, 128));
  p.fillRect(o, o, 1, box, QColor(128, 128, 128));
  p.fillRect(o + 1, o + 1, box - 2, 1, QColor(64, 64, 64));
  p.fillRect(o + 1, o + 1, 1, box - 2, QColor(64, 64, 64));
  p.fillRect(o, o + box - 1, box, 1, QColor(255, 255, 255));
  p.fillRect(o + box - 1, o, 1, box, QColor(255, 255, 255));
  p.fillRect(o + 1, o + box - 2, box - 2, 1, QColor(212, 208, 200));
  p.fillRect(o + box - 2, o + 1, 1, box - 2, QColor(212, 208, 200));
  const int inside = o + kBorder;
  p.drawImage(QRect(inside, inside, size, size), render_board(board, scale));
  const int group = board_group(board);
  for (int i = 0; i < 64; ++i) {
    const int k = start_piece(i);
    if (k < 0) continue;
    const QImage piece = render_piece(g, (set - 1) * 12 + k, scale);
    const int side = kPieceSize[set - 1];
    p.drawImage(QRect(inside + to_pixels(image_left(set, group, i)), inside + to_pixels(image_top(set, group, i)), side, side),
                piece);
  }
  return img;
}

std::vector<CentringFigures> measure_centring(const Glyphs& g) {
  std::vector<CentringFigures> out;
  for (int set = 1; set <= piece_set_count; ++set) {
    for (int group = 0; group < 2; ++group) {
      CentringFigures f{set, group};
      const SquareGrid grid = board_square_grid(group == 0 ? 1 : 4);
      // Figures share one foot line and differ in height on purpose, so
      // the vertical miss is that of the king's box.
      const QRect king = figure_box(render_piece(g, (set - 1) * 12 + 11, 1));
      const double fy = king.y() + king.height() / 2.0;
      for (int k = 0; k < 12; ++k) {
        const QRect box = figure_box(render_piece(g, (set - 1) * 12 + k, 1));
        const double fx = box.x() + box.width() / 2.0;
        for (int i = 0; i < 64; ++i) {
          const double cx = grid.edge_x(i % 8) + grid.step_x / 2;
          const double cy = grid.edge_y(i / 8) + grid.step_y / 2;
          const double dx = to_pixels(image_left(set, group, i)) + fx - cx;
          const double dy = to_pixels(image_top(set, group, i)) + fy - cy;
          f.worst_dx = std::max(f.worst_dx, std::fabs(dx));
          f.worst_dy = std::max(f.worst_dy, std::fabs(dy));
          if (k == 11) {
            f.mean_dx += dx / 64;
            f.mean_dy += dy / 64;
          }
        }
      }
      out.push_back(f);
    }
  }
  return out;
}

QImage render_piece_sheet(const Glyphs& g, int scale) {
  const int cell = 64;
  QImage img(cell * 12 * scale, cell * piece_set_count * 2 * scale, QImage::Format_RGB32);
  QPainter p(&img);
  p.scale(scale, scale);
  for (int set = 1; set <= piece_set_count; ++set)
    for (int k = 0; k < 12; ++k)
      for (int shade = 0; shade < 2; ++shade) {
        const QRect r(k * cell, ((set - 1) * 2 + shade) * cell, cell, cell);
        const bool light = (k + shade) % 2 == 0;
        p.fillRect(r, light ? QColor(232, 200, 150) : QColor(140, 88, 48));
        const int side = kPieceSize[set - 1];
        p.drawImage(QRect(r.x() + (cell - side) / 2, r.y() + (cell - side) / 2, side, side),
                    render_piece(g, (set - 1) * 12 + k, scale));
      }
  return img;
}

}  // namespace zelvo::art
