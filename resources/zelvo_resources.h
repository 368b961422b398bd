// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's pictures: board bitmaps, backgrounds, piece pictures, drag
// icons, the program's icon and the About box's picture. They are painted
// by tools/art at build time and built into this library.
//
// Every picture exists twice: at its normal size and at double size for
// high-density screens. The functions take the device pixel ratio of the
// screen the picture goes to (QWidget::devicePixelRatioF()): at 1 or below
// they give the normal picture; above 1 they give the double-size one with
// its devicePixelRatio() set to 2, so that its deviceIndependentSize() is
// still the size stated below and Qt draws it sharp and at the same place.
// A number out of range gives a null pixmap.
#include <QIcon>
#include <QPixmap>
#include <QPoint>

namespace zelvo::res {

// Makes the built-in pictures available. The functions below call it
// themselves; it is safe to call more than once.
void init();

// Board style n = 1..7 (bitmap 100 + n): 480 x 480 for styles 1-3,
// 483 x 483 for styles 4-7; a8 is a light square.
QPixmap board(int n, qreal dpr = 1.0);

// Background n = 1..4 (bitmap 200 + n): 1024 x 768.
QPixmap background(int n, qreal dpr = 1.0);

// Piece picture tas1_index = 0..59: set n occupies 12 (n - 1) .. 12 (n - 1) + 11
// in the order computer pawn, user pawn, computer bishop, user bishop,
// computer knight, user knight, computer rook, user rook, computer queen,
// user queen, computer king, user king. Square, 48, 60, 32, 48 and 60 pixels
// for sets 1-5, transparent around the figure.
QPixmap piece(int tas1_index, qreal dpr = 1.0);

// Drag icons, 32 x 32: ico(k) for the user's figures (k = 0..5: pawn, bishop,
// knight, rook, queen, king) and k = 6 for the arrow of an empty square;
// iconn(k), k = 0..5, for the computer's.
QPixmap drag_icon_user(int k, qreal dpr = 1.0);
QPixmap drag_icon_comp(int k, qreal dpr = 1.0);

// Hot spot of the arrow drag icon ico(6), in its device-independent pixels.
QPoint arrow_hotspot();

// The program's icon, at 16 to 256 pixels.
QIcon program_icon();

// The font file the piece pictures were painted from, as a resource path.
QString figure_font_path();
// The About picture's title font, in the resources like the figures'.
QString title_font_path();

// The About box's picture of the game, 222 x 224.
QPixmap about_picture(qreal dpr = 1.0);

}  // namespace zelvo::res
