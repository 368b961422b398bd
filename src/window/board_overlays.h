// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is drawn over the board besides the pieces and the frames of the
// last moves: the dots and rings of the squares a piece may go to, the red
// glow of a king in check, the keyboard's cursor square and the tint around
// a board in set-up mode. Each draws into the rectangle it is given, so the
// board may have any size.

#include <QPainter>
#include <QRectF>

#include "game/view_model.h"

namespace zelvo::overlays {

// A dot in the middle of the square for a move, a ring for a capture.
void draw_target_mark(QPainter& p, const QRectF& square, TargetMark mark);

// A red glow from the square's edges inward, leaving the piece readable.
void draw_check_glow(QPainter& p, const QRectF& square);

// The cursor: a dashed white line on a black one, well inside the square so
// that the frames of the last moves at its edge stay in sight. Smaller
// again on the picked square, whose frame runs along the edge.
void draw_cursor(QPainter& p, const QRectF& square, bool on_picked_square);

// A tinted band inside the board's edge while set-up mode is on.
void draw_setup_mark(QPainter& p, const QRectF& board);

}  // namespace zelvo::overlays
