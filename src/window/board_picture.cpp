// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_picture.h"
#include "coach_overlay.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

#include "artwork.h"
#include "twips.h"

namespace zelvo {

namespace {

QSize picture_size(const QPixmap& pixmap) { return pixmap.deviceIndependentSize().toSize(); }

// The painted board square under a point, as a rectangle of whole pixels
// (neighbours meet without a gap); none off the squares or on a bitmap of
// no known board. A marker is drawn on the board square under the middle
// of its square image.
std::optional<QRect> painted_square_at(QSize board, QPointF point) {
  const auto grid = bitmap_square_grid(board.width(), board.height());
  if (!grid) return std::nullopt;
  const double col = std::floor((point.x() - grid->left) / grid->step_x);
  const double row = std::floor((point.y() - grid->top) / grid->step_y);
  if (col < 0 || col >= 8 || row < 0 || row >= 8) return std::nullopt;
  const QPoint top_left(static_cast<int>(std::lround(grid->left + col * grid->step_x)),
                        static_cast<int>(std::lround(grid->top + row * grid->step_y)));
  const QPoint bottom_right(static_cast<int>(std::lround(grid->left + (col + 1) * grid->step_x)),
                            static_cast<int>(std::lround(grid->top + (row + 1) * grid->step_y)));
  return QRect(top_left, bottom_right - QPoint(1, 1));
}

// The piece picture a square image shows: the holder's picture for a piece,
// none for the empty-square holders and before the first drawing.
int shown_piece_picture(const ViewModel& data, const SquareImage& square) {
  if (square.picture >= 1 && square.picture <= 12) return data.piece_pictures[static_cast<std::size_t>(square.picture)];
  return -1;
}

}  // namespace

// ---- SquareView ----

SquareView::SquareView(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setMouseTracking(true);
  setObjectName(QStringLiteral("square%1").arg(index));
}

void SquareView::set_picture(const QPixmap& pixmap) {
  pixmap_ = pixmap;
  update();
}

void SquareView::place(QRect picture, QRect cell) {
  picture_ = picture;
  cell_ = cell;
  setGeometry(cell.united(picture));
  update();
}

void SquareView::paintEvent(QPaintEvent*) {
  if (pixmap_.isNull()) return;
  QPainter p(this);
  p.drawPixmap(picture_.topLeft() - pos(), pixmap_);
}

QRect square_cell(int left, int top, QSize picture, int col_step, int row_step) {
  // A hand-made layout may set the steps to nothing or less; its squares
  // then take the pointer on their pictures only.
  if (col_step < 8 * twips_per_pixel || row_step < 8 * twips_per_pixel)
    return QRect(QPoint(twips_to_pixels(left), twips_to_pixels(top)), picture);
  // Each edge in pixels from whole twips, the same sum for the right edge of
  // one cell and the left edge of the next, so that they meet exactly.
  const auto edge = [](int origin, int picture_px, int step, int side) {
    const long twice = 2L * origin + long(picture_px) * twips_per_pixel + side * long(step);
    return static_cast<int>(std::floor(twice / (2.0 * twips_per_pixel) + 0.5));
  };
  const QPoint top_left(edge(left, picture.width(), col_step, -1), edge(top, picture.height(), row_step, -1));
  const QPoint bottom_right(edge(left, picture.width(), col_step, +1), edge(top, picture.height(), row_step, +1));
  return QRect(top_left, bottom_right - QPoint(1, 1));
}

void SquareView::mouseMoveEvent(QMouseEvent* event) {
  // Moving with a button down is a drag, which reports nothing until the
  // button comes up.
  if (event->buttons() == Qt::NoButton) emit hovered(event->globalPosition().toPoint());
}

void SquareView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit pressed(event->globalPosition().toPoint());
}

void SquareView::mouseReleaseEvent(QMouseEvent* event) {
  // The square pressed gets the release wherever the pointer is; the board
  // picture knows whether a drag is on and where it ends.
  if (event->button() == Qt::LeftButton) emit released(event->globalPosition().toPoint());
}

// ---- MoveMarker ----

MoveMarker::MoveMarker(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void MoveMarker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The user's move in warm gold, the computer's in cool blue; the square
  // a piece reached is tinted, the one it left only outlined.
  const bool user = kind_ == user_from || kind_ == user_to;
  const bool target = kind_ == user_to || kind_ == computer_to;
  const QColor colour = user ? QColor(255, 214, 92) : QColor(110, 196, 255);
  QColor fill = colour;
  fill.setAlpha(target ? 70 : 28);
  QColor line = colour;
  line.setAlpha(target ? 235 : 190);
  const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  p.setPen(QPen(line, target ? 3.0 : 2.0));
  p.setBrush(fill);
  p.drawRoundedRect(r, 4, 4);
}

// ---- PickFrames ----

// The cursor and the picked square, drawn above the pieces. Both must show
// on every board style, light or dark, plain or busy, so each frame is a
// bright line on a black one. The pick is a solid green frame, the cursor a
// dashed white one, so that the two differ in shape as well as colour; on
// the picked square the cursor is drawn inside the pick.
class PickFrames final : public QWidget {
 public:
  explicit PickFrames(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

  void set(QRect cursor, QRect selected) {
    if (cursor == cursor_ && selected == selected_) return;
    cursor_ = cursor;
    selected_ = selected;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (!selected_.isNull()) {
      const QRect r = selected_.adjusted(3, 3, -3, -3);
      p.setPen(QPen(Qt::black, 8, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      p.drawRect(r);
      p.setPen(QPen(QColor(70, 240, 110), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      p.drawRect(r);
    }
    if (!cursor_.isNull()) {
      const int inset = cursor_ == selected_ ? 10 : 3;
      const QRect r = cursor_.adjusted(inset, inset, -inset, -inset);
      p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      p.drawRect(r);
      QPen dashes(Qt::white, 3, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
      dashes.setDashPattern({3, 2});
      p.setPen(dashes);
      p.drawRect(r);
    }
  }

 private:
  QRect cursor_;
  QRect selected_;
};

// ---- BoardPicture ----

BoardPicture::BoardPicture(QWidget* parent) : QWidget(parent), inside_(new Backdrop(this)) {
  setObjectName(QStringLiteral("board_picture"));
  inside_->move(border, border);
  // The markers first, so that the square images lie above them.
  const MoveMarker::Kind kinds[4] = {MoveMarker::user_from, MoveMarker::user_to, MoveMarker::computer_from,
                                     MoveMarker::computer_to};
  const char* names[4] = {"user_from", "user_to", "computer_from", "computer_to"};
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    markers_[i] = new MoveMarker(kinds[i], inside_);
    markers_[i]->setObjectName(QString::fromLatin1(names[i]));
  }
  for (int i = 0; i < 64; ++i) {
    auto* square = new SquareView(i, inside_);
    squares_[static_cast<std::size_t>(i)] = square;
    connect(square, &SquareView::hovered, this, &BoardPicture::hover);
    connect(square, &SquareView::pressed, this, &BoardPicture::press);
    connect(square, &SquareView::released, this, &BoardPicture::end_drag);
  }
  frames_ = new PickFrames(inside_);
  frames_->raise();
  coach_overlay_ = new CoachOverlay(inside_);
  shown_picture_.fill(-2);  // nothing loaded yet
  setFixedSize(484, 484);
  inside_->setFixedSize(480, 480);
  frames_->resize(inside_->size());
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Satranç tahtası"));
  setAccessibleDescription(QString::fromUtf8(
      "Oklarla kare seçin; Boşluk ya da Enter taşı alır, ikincisi oynar; Escape vazgeçer. "
      "Hamle yazılabilir: e2e4, e4, Af3, O-O; Enter ile."));
}

void BoardPicture::show_data(const ViewModel& data) {
  if (data.board_bitmap != board_bitmap_) {
    board_bitmap_ = data.board_bitmap;
    board_ = artwork::bitmap(board_bitmap_);
    if (!board_.isNull()) {
      // The box takes the size of its bitmap.
      const QSize size = picture_size(board_);
      inside_->setFixedSize(size);
      setFixedSize(size + QSize(2 * border, 2 * border));
    }
    inside_->set_picture(board_);
    frames_->resize(inside_->size());
  }

  // An empty square keeps the size of the set's pictures, so that it lies
  // where a piece would stand.
  QSize empty_size(48, 48);
  if (const int pawn = data.piece_pictures[1]; pawn >= 0) {
    const QPixmap picture = artwork::piece(pawn);
    if (!picture.isNull()) empty_size = picture_size(picture);
  }

  // The layout's steps, for the cells that take the pointer.
  const int col_step = data.squares[1].left - data.squares[0].left, row_step = data.squares[8].top - data.squares[0].top;
  for (std::size_t i = 0; i < squares_.size(); ++i) {
    const SquareImage& source = data.squares[i];
    SquareView* square = squares_[i];
    const int picture_number = shown_piece_picture(data, source);
    if (picture_number != shown_picture_[i]) {
      shown_picture_[i] = picture_number;
      square->set_picture(picture_number >= 0 ? artwork::piece(picture_number) : QPixmap());
    }
    const QSize size = square->pixmap().isNull() ? empty_size : picture_size(square->pixmap());
    const QRect picture(QPoint(twips_to_pixels(source.left), twips_to_pixels(source.top)), size);
    // The pointer goes by the squares the player sees: the painted square
    // under the picture's middle, where the layout puts the picture on
    // one; else the layout's own cell.
    const auto painted = painted_square_at(inside_->size(), QRectF(picture).center());
    square->place(picture, painted ? *painted : square_cell(source.left, source.top, size, col_step, row_step));
    square->setEnabled(source.enabled);
    drag_icons_[i] = source.drag_icon;
  }

  // The markers take the grid's step as their side.
  QSize step(twips_to_pixels(data.squares[1].left - data.squares[0].left), twips_to_pixels(data.squares[8].top - data.squares[0].top));
  step = step.boundedTo(QSize(96, 96)).expandedTo(QSize(16, 16));
  place_marker(markers_[0], data.user_from_marker, step);
  place_marker(markers_[1], data.user_to_marker, step);
  place_marker(markers_[2], data.computer_from_marker, step);
  place_marker(markers_[3], data.computer_to_marker, step);

  typing_ = !data.typed_move.empty();
  const int cursor = std::clamp(data.cursor, 0, 63);
  const int selected = data.selected >= 0 && data.selected < 64 ? data.selected : -1;
  if (selected != selected_) {
    for (const int index : {selected_, selected})
      if (index >= 0 && QAccessible::isActive()) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(square(index), changed);
        QAccessible::updateAccessibility(&event);
      }
    selected_ = selected;
  }
  if (cursor != cursor_) {
    cursor_ = cursor;
    report_cursor();
  }
  coach_overlay_->setGeometry(QRect(QPoint(0, 0), inside_->size()));
  coach_overlay_->raise();
  coach_overlay_->show_coach(data.coach, [this](int index) { return cell_rect(index); });
  show_frames();
}

QRect BoardPicture::cell_rect(int index) const {
  // The cell that takes the pointer is the square the player sees.
  return squares_[static_cast<std::size_t>(std::clamp(index, 0, 63))]->cell();
}

void BoardPicture::show_frames() {
  frames_->raise();
  frames_->set(hasFocus() && cursor_ >= 0 ? cell_rect(cursor_) : QRect(),
               selected_ >= 0 ? cell_rect(selected_) : QRect());
}

void BoardPicture::report_cursor() {
  // A screen reader follows the focus from cell to cell as the cursor moves.
  if (!hasFocus() || cursor_ < 0 || !QAccessible::isActive()) return;
  QAccessibleEvent event(square(cursor_), QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

void BoardPicture::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  show_frames();
  report_cursor();
}

void BoardPicture::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  show_frames();
}

void BoardPicture::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (mods != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left: emit cursor_step(CursorStep::left); return;
    case Qt::Key_Right: emit cursor_step(CursorStep::right); return;
    case Qt::Key_Up: emit cursor_step(CursorStep::up); return;
    case Qt::Key_Down: emit cursor_step(CursorStep::down); return;
    case Qt::Key_Home: emit cursor_step(CursorStep::row_start); return;
    case Qt::Key_End: emit cursor_step(CursorStep::row_end); return;
    case Qt::Key_PageUp: emit cursor_step(CursorStep::top); return;
    case Qt::Key_PageDown: emit cursor_step(CursorStep::bottom); return;
    case Qt::Key_Escape: emit cancel_key(); return;
    case Qt::Key_Backspace: emit erase_key(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (typing_) emit confirm_key();
      else emit pick_key();
      return;
    case Qt::Key_Space:
      if (typing_) emit text_typed(QStringLiteral(" "));
      else emit pick_key();
      return;
    default: break;
  }
  const QString text = event->text();
  if (!text.isEmpty() && text.at(0).isPrint()) {
    emit text_typed(text);
    return;
  }
  QWidget::keyPressEvent(event);
}

void BoardPicture::place_marker(MoveMarker* widget, const Marker& marker, QSize step) {
  widget->setVisible(marker.visible);
  if (!marker.visible) return;
  // A marker stands on the top-left corner of a square image; it is drawn
  // on the board square under the middle of that image, or, where the
  // image lies off the board's squares, around the image.
  const SquareView* square = squares_[static_cast<std::size_t>(std::clamp(marker.square, 0, 63))];
  const QSize picture = square->picture_rect().size();
  const QPointF centre(twips_to_pixels(marker.left) + picture.width() / 2.0,
                       twips_to_pixels(marker.top) + picture.height() / 2.0);
  if (const auto painted = painted_square_at(inside_->size(), centre)) {
    widget->setGeometry(*painted);
    return;
  }
  QRect r(QPoint(0, 0), step);
  r.moveCenter(centre.toPoint());
  widget->setGeometry(r);
}

int BoardPicture::square_at(QPoint global_position) const {
  const QPoint p = inside_->mapFromGlobal(global_position);
  if (!inside_->rect().contains(p)) return -1;
  // The cells of a regular layout do not overlap; those of a hand-made one
  // may, and then the later one lies on top.
  for (int i = 63; i >= 0; --i) {
    const SquareView* square = squares_[static_cast<std::size_t>(i)];
    if (square->isVisible() && square->isEnabled() && square->cell().contains(p)) return i;
  }
  return -1;
}

void BoardPicture::hover(QPoint global_position) {
  if (const int index = square_at(global_position); index >= 0) emit hovered(index);
}

void BoardPicture::press(QPoint global_position) {
  if (const int index = square_at(global_position); index >= 0) begin_drag(index);
}

void BoardPicture::begin_drag(int index) {
  if (dragging_) QGuiApplication::restoreOverrideCursor();
  dragging_ = true;
  pressed_ = index;
  emit drag_started(index);
  QGuiApplication::setOverrideCursor(artwork::drag_cursor(drag_icons_[static_cast<std::size_t>(index)]));
}

void BoardPicture::end_drag(QPoint global_position) {
  if (!dragging_) return;
  dragging_ = false;
  QGuiApplication::restoreOverrideCursor();
  const int target = square_at(global_position);
  if (target >= 0 && target == pressed_) emit clicked(target);
  else emit drag_ended(target);
}

void BoardPicture::paintEvent(QPaintEvent*) {
  // A sunken 2-pixel border.
  QPainter p(this);
  const int w = width(), h = height();
  p.fillRect(0, 0, w, 1, QColor(128, 128, 128));
  p.fillRect(0, 0, 1, h, QColor(128, 128, 128));
  p.fillRect(1, 1, w - 2, 1, QColor(64, 64, 64));
  p.fillRect(1, 1, 1, h - 2, QColor(64, 64, 64));
  p.fillRect(0, h - 1, w, 1, QColor(255, 255, 255));
  p.fillRect(w - 1, 0, 1, h, QColor(255, 255, 255));
  p.fillRect(1, h - 2, w - 2, 1, QColor(212, 208, 200));
  p.fillRect(w - 2, 1, 1, h - 2, QColor(212, 208, 200));
}

}  // namespace zelvo
