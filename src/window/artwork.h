// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures the window draws, looked up by the numbers the game uses:
// bitmaps 101..107 (boards) and 201..204 (backgrounds), the piece pictures
// 0..59 (twelve to a set), the drag icons of the player's pieces (0..6, the
// last an arrow for an empty square) and of the computer's (0..5). Every
// pixmap has its device-independent size, whatever the screen's pixel
// density; an unknown number gives a null pixmap, never a failure.

#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include "game/view_model.h"

namespace zelvo::artwork {

QPixmap bitmap(int number);  // 101..107, 201..204
QPixmap piece(int number);
QPixmap drag_icon(DragIcon icon);
// The pointer shown while a square image is dragged: the icon with its hot
// spot, (6, 7) for the empty square's arrow and the middle for a figure.
QCursor drag_cursor(DragIcon icon);
QIcon program_icon();
QPixmap about_picture();

}  // namespace zelvo::artwork
