// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The painters of every picture of the game. Each takes a scale (1 for the
// normal picture, 2 for the double-size one that high-density screens use;
// the board, background and piece painters take any scale above 0, for a
// window drawn larger) and paints the same design at that scale; nothing depends on anything but
// its arguments, so every run gives the same pixels.
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <array>

namespace zelvo::art {

// Piece kinds in the order of the drag icons: pawn, bishop, knight, rook,
// queen, king. Piece picture k of a set shows kind k / 2, the computer's
// (dark) figure for even k and the user's (light) one for odd k.
constexpr int kKinds = 6;

// The chess figures of a font: per kind, the outlined (light) glyph and the
// solid (dark) glyph, and for each of them the whole silhouette.
struct Glyphs {
  std::array<QPainterPath, kKinds> light, dark, light_shape, dark_shape;
};
// Reads the figures from the font file (U+2654..U+265F). Empty paths if the
// font cannot be read.
Glyphs load_glyphs(const QString& font_file);

QImage render_board(int board, double scale);            // board 1..7
QImage render_background(int background, double scale);   // 1..4
QImage render_piece(const Glyphs& g, int tas1_index, double scale);  // 0..59
QImage render_drag_icon(const Glyphs& g, bool user, int kind, int scale);  // kind 6 = arrow (user only)
QImage render_program_icon(const Glyphs& g, int size);
// The same icon as scalable vector graphics, on its 64-unit grid. The
// figure's lit body is a gradient here rather than the pictures' lighting.
QString render_program_icon_svg(const Glyphs& g);
QImage render_about(const Glyphs& g, const QString& title_font, int scale);
// The same picture with another title: the program's name in the
// interface's language.
QImage render_about(const Glyphs& g, const QString& title_font, int scale, const QString& title);

// The start position of piece set `set` on board `board`, as the window
// shows it: the board in a box with a 2-pixel border.
QImage render_preview(const Glyphs& g, int board, int set, int scale);

}  // namespace zelvo::art
