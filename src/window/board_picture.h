// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board picture: a box with a 2-pixel sunken border around the board
// bitmap, the 64 square images (0 = a8 .. 63 = h1) on top of it and the
// four move markers between the two. It shows what the window data says
// and reports the pointer: hovering over a square, a drag from one square
// image that ends over another, and a click (press and release on one
// square). It takes keyboard focus and reports the keys that move the
// cursor, pick and play, and type a move; the cursor and the picked square
// are drawn as frames above the pieces.

#include <QPixmap>
#include <QWidget>

#include <array>

#include "backdrop.h"
#include "scene_scale.h"
#include "game/board_geometry.h"
#include "game/move_picking.h"
#include "game/view_model.h"

namespace zelvo {

class Words;

// One square image: the picture of its holder at its own size, nothing
// around the figure, and nothing at all for an empty square (the board
// shows through). The widget covers the whole cell of the square around
// its picture (and the picture, where it is the larger), so that a press or
// a release anywhere on the square counts, not only on the figure. The cell
// is the painted board square under the picture's middle, or for a layout
// that puts pictures off the painted squares, the layout's own grid cell.
// Where pictures overlap, the board picture decides by the cells which
// square a point belongs to.
class SquareView final : public QWidget {
  Q_OBJECT
 public:
  SquareView(int index, QWidget* parent);
  int index() const { return index_; }
  const QPixmap& pixmap() const { return pixmap_; }
  void set_picture(const QPixmap& pixmap);
  // The picture's place and the cell that takes the pointer, both in
  // parent pixels.
  void place(QRect picture, QRect cell);
  QRect picture_rect() const { return picture_; }
  QRect cell() const { return cell_; }
  // While its piece is carried by the pointer or glides onto it, the
  // square shows empty.
  void set_lifted(bool lifted);
  bool lifted() const { return lifted_; }

 signals:
  // The pointer, with no button down, moved over the widget.
  void hovered(QPoint global_position);
  // The pointer moved with the button down.
  void carried(QPoint global_position);
  void pressed(QPoint global_position);
  void released(QPoint global_position);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int index_;
  QPixmap pixmap_;
  QRect picture_;
  QRect cell_;
  bool lifted_ = false;
};

// The cell of the board grid that takes the pointer for a square image of
// `picture` pixels whose top-left stands at `left`, `top` (twips): the
// layout's column and row steps (twips) centred on the picture, so that the
// cells of a regular grid tile the board without gaps or overlaps. Where
// the steps are next to nothing (a hand-made layout) the picture itself is
// the cell. Pixels.
QRect square_cell(int left, int top, QSize picture, int col_step, int row_step);

// A move marker: a soft outline the size of a board square around the
// square image it stands on. It never takes the pointer.
class MoveMarker final : public QWidget {
 public:
  enum Kind { user_from, user_to, computer_from, computer_to };
  MoveMarker(Kind kind, QWidget* parent);
  void set_scale(double factor) { factor_ = factor; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Kind kind_;
  double factor_ = 1.0;
};

class PickFrames;
class PieceFloat;
class ScaledArt;
class CoachOverlay;

class BoardPicture final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int border = board_box_border;

  explicit BoardPicture(QWidget* parent);
  ~BoardPicture() override;

  // The scene's scale and the pictures for it; the next show_data draws at
  // the new size. Without art the built-in pictures are used (scale 1).
  void set_scale(SceneScale scale, ScaledArt* art);
  // The board's name and description for assistive technology in the
  // interface's language.
  void set_words(const Words& words);
  // Asks for every picture again at the next show_data: the sharp ones of
  // a new size have arrived.
  void reload_pictures();
  SceneScale scale() const { return scale_; }
  // The piece that follows the pointer during a drag, and the computer's
  // piece gliding to its square (null while none).
  QWidget* carried_piece() const;
  // Makes the squares a computer's piece reaches in the next show_data
  // glide there, for `duration_ms` (0: they jump, as before).
  void glide_next_move(int duration_ms) { glide_ms_ = duration_ms; }
  // Puts a gliding piece on its square at once.
  void finish_glide();
  bool gliding() const;

  // Takes the board bitmap, the square images' pictures, places and drag
  // icons, and the markers from `data`. Pictures are loaded only when their
  // number changes.
  void show_data(const ViewModel& data);

  SquareView* square(int index) const { return squares_[static_cast<std::size_t>(index)]; }
  // The square whose cell holds a point of the screen: the topmost one
  // whose visible cell holds the point, -1 for none.
  int square_at(QPoint global_position) const;
  // The area inside the border that holds the bitmap and the squares.
  QWidget* inside() const { return inside_; }
  // The board square, inside `inside()`, that square image `index` stands
  // for: the grid cell under its middle, or the image itself off the grid.
  // Every frame, marker and mark drawn over a square takes this rectangle.
  QRect cell_rect(int index) const;
  int cursor() const { return cursor_; }
  // The cursor square is drawn: the keyboard is in use and the board has it.
  bool cursor_drawn() const { return cursor_shown_ && hasFocus() && cursor_ >= 0; }
  int selected() const { return selected_; }

 signals:
  void hovered(int index);
  // A drag from a square image has begun (the button went down on it).
  void drag_started(int index);
  // The button came up over square image `index`, or over no square
  // image (index -1), after going down on another square.
  void drag_ended(int index);
  // The button went down and came up on the same square.
  void clicked(int index);

  // Keys, while the board has focus.
  void cursor_step(zelvo::CursorStep step);
  void pick_key();        // Space or Enter with nothing typed
  void cancel_key();      // Escape
  void text_typed(const QString& text);
  void erase_key();       // Backspace
  void confirm_key();     // Enter after typing

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void place_marker(MoveMarker* widget, const Marker& marker, QSize step);
  QPixmap piece_picture(int number) const;
  QSize logical_piece_size(int number);
  void carry(QPoint global_position);
  // The piece now on `to` glides there from `from`.
  void start_glide(int from, int to);
  void hover(QPoint global_position);
  void press(QPoint global_position);
  void begin_drag(int index);
  void end_drag(QPoint global_position);
  void show_frames();
  void report_cursor();

  Backdrop* inside_;
  QPixmap board_;
  int board_bitmap_ = 0;
  QSize board_logical_;  // the board bitmap at normal size
  SceneScale scale_;
  ScaledArt* art_ = nullptr;
  std::array<QSize, 60> piece_sizes_{};  // each piece picture at normal size, once known
  PieceFloat* float_ = nullptr;
  int glide_ms_ = 0;
  unsigned glided_serial_ = 0;  // the last computer move of the view model seen
  std::array<MoveMarker*, 4> markers_{};
  std::array<SquareView*, 64> squares_{};
  std::array<int, 64> shown_picture_{};  // piece picture each square shows, -1 none
  std::array<DragIcon, 64> drag_icons_{};
  bool dragging_ = false;
  int pressed_ = -1;  // the square the button went down on
  PickFrames* frames_;
  CoachOverlay* coach_overlay_;
  int cursor_ = -1;
  int selected_ = -1;
  bool typing_ = false;
  bool cursor_shown_ = false;
  std::array<TargetMark, 64> target_marks_{};
  int check_square_ = -1;
  bool setup_mode_ = false;
};

}  // namespace zelvo
