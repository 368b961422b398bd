// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_picture.h"
#include "coach_overlay.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <optional>

#include "artwork.h"
#include "board_overlays.h"
#include "scaled_art.h"
#include "qt_words.h"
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

void SquareView::set_lifted(bool lifted) {
  if (lifted == lifted_) return;
  lifted_ = lifted;
  update();
}

void SquareView::paintEvent(QPaintEvent*) {
  if (pixmap_.isNull() || lifted_) return;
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
  else emit carried(event->globalPosition().toPoint());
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
  const double inset = 1.5 * factor_;
  const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  p.setPen(QPen(line, (target ? 3.0 : 2.0) * factor_));
  p.setBrush(fill);
  p.drawRoundedRect(r, 4 * factor_, 4 * factor_);
}

// ---- PickFrames ----

// What lies above the pieces: the dots of the squares the piece in hand may
// go to, the glow of a king in check, the cursor and the picked square, and
// the set-up mode's band. The pick and the cursor must show on every board
// style, light or dark, plain or busy, so each is a bright line on a black
// one. The pick is a solid green frame, the cursor a dashed white one, so
// that the two differ in shape as well as colour.
class PickFrames final : public QWidget {
 public:
  struct Marks {
    QRect cursor, selected;
    std::array<TargetMark, 64> targets{};
    std::array<QRect, 64> cells{};
    QRect check;
    bool setup_mode = false;
    bool operator==(const Marks&) const = default;
  };

  explicit PickFrames(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

  void set(const Marks& marks, double factor) {
    if (marks == marks_ && factor == factor_) return;
    marks_ = marks;
    factor_ = factor;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (!marks_.check.isNull()) overlays::draw_check_glow(p, marks_.check);
    for (std::size_t i = 0; i < marks_.targets.size(); ++i)
      overlays::draw_target_mark(p, marks_.cells[i], marks_.targets[i]);
    // Widths and insets grow with the scene; at its normal size they are
    // whole pixels, as they always were.
    const auto px = [this](int normal) { return static_cast<int>(std::lround(normal * factor_)); };
    if (!marks_.selected.isNull()) {
      const QRect r = marks_.selected.adjusted(px(3), px(3), -px(3), -px(3));
      p.setPen(QPen(Qt::black, px(8), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      p.drawRect(r);
      p.setPen(QPen(QColor(70, 240, 110), px(4), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      p.drawRect(r);
    }
    if (!marks_.cursor.isNull()) overlays::draw_cursor(p, marks_.cursor, marks_.cursor == marks_.selected);
    if (marks_.setup_mode) overlays::draw_setup_mark(p, rect());
  }

 private:
  Marks marks_;
  double factor_ = 1.0;
};

// ---- PieceFloat ----

// A piece off its square: the one the pointer carries, or the computer's
// gliding to its target. It lies over the whole client area, so a carried
// piece stays in sight beside the board too, and never takes the pointer.
class PieceFloat final : public QWidget {
 public:
  explicit PieceFloat(QWidget* parent) : QWidget(parent), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("carried_piece"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    QObject::connect(animation_, &QVariantAnimation::valueChanged, this,
                     [this](const QVariant& value) { move(value.toPoint()); });
    QObject::connect(animation_, &QVariantAnimation::finished, this, [this] { land(); });
  }

  // Shows `pixmap` with its middle at `centre` (parent pixels).
  void carry(const QPixmap& pixmap, QPoint centre) {
    set_pixmap(pixmap);
    move(centre - QPoint(width() / 2, height() / 2));
    show();
    raise();
  }

  // Moves `pixmap` from one top-left corner to another (parent pixels);
  // `landed` runs once it stands there, or once it is made to.
  void glide(const QPixmap& pixmap, QPoint from, QPoint to, int duration_ms, std::function<void()> landed) {
    finish();
    set_pixmap(pixmap);
    landed_ = std::move(landed);
    move(from);
    show();
    raise();
    animation_->setDuration(duration_ms);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    animation_->setStartValue(from);
    animation_->setEndValue(to);
    animation_->start();
  }

  bool gliding() const { return animation_->state() == QAbstractAnimation::Running; }

  // Ends a glide at its target at once.
  void finish() {
    if (gliding()) animation_->stop();
    land();
  }

  void drop() {
    finish();
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawPixmap(0, 0, pixmap_);
  }

 private:
  void set_pixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    resize(pixmap.deviceIndependentSize().toSize());
    update();
  }

  void land() {
    if (!landed_) return;
    auto landed = std::move(landed_);
    landed_ = nullptr;
    hide();
    landed();
  }

  QVariantAnimation* animation_;
  QPixmap pixmap_;
  std::function<void()> landed_;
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
    connect(square, &SquareView::carried, this, &BoardPicture::carry);
    connect(square, &SquareView::pressed, this, &BoardPicture::press);
    connect(square, &SquareView::released, this, &BoardPicture::end_drag);
  }
  frames_ = new PickFrames(inside_);
  frames_->raise();
  float_ = new PieceFloat(parent ? parent : this);
  coach_overlay_ = new CoachOverlay(inside_);
  shown_picture_.fill(-2);  // nothing loaded yet
  setFixedSize(484, 484);
  inside_->setFixedSize(480, 480);
  frames_->resize(inside_->size());
  setFocusPolicy(Qt::StrongFocus);
  set_words(Words{});
}

void BoardPicture::set_words(const Words& words) {
  setAccessibleName(qstr(words.text("Satranç tahtası")));
  setAccessibleDescription(qstr(words.text(
      "Oklarla kare seçin; Boşluk ya da Enter taşı alır, ikincisi oynar; Escape vazgeçer. "
      "Hamle yazılabilir: e2e4, e4, Af3, O-O; Enter ile.")));
}

BoardPicture::~BoardPicture() = default;

void BoardPicture::set_scale(SceneScale scale, ScaledArt* art) {
  art_ = art;
  if (scale.factor == scale_.factor) return;
  finish_glide();
  scale_ = scale;
  // Everything is loaded again at the new size by the next show_data.
  board_bitmap_ = 0;
  shown_picture_.fill(-2);
  for (MoveMarker* marker : markers_) marker->set_scale(scale_.factor);
}

void BoardPicture::reload_pictures() {
  board_bitmap_ = 0;
  shown_picture_.fill(-2);
}

QPixmap BoardPicture::piece_picture(int number) const {
  if (number < 0) return {};
  if (art_ && !scale_.plain()) return art_->piece(number, scale_.factor, devicePixelRatioF());
  return artwork::piece(number);
}

QSize BoardPicture::logical_piece_size(int number) {
  if (number < 0 || number >= 60) return {};
  QSize& size = piece_sizes_[static_cast<std::size_t>(number)];
  if (size.isEmpty()) size = picture_size(artwork::piece(number));
  return size;
}

QWidget* BoardPicture::carried_piece() const { return float_->isVisible() ? float_ : nullptr; }

bool BoardPicture::gliding() const { return float_->gliding(); }

void BoardPicture::finish_glide() { float_->finish(); }

void BoardPicture::show_data(const ViewModel& data) {
  if (data.board_bitmap != board_bitmap_) {
    board_bitmap_ = data.board_bitmap;
    board_ = art_ && !scale_.plain() ? art_->bitmap(board_bitmap_, scale_.factor, devicePixelRatioF())
                                     : artwork::bitmap(board_bitmap_);
    if (!board_.isNull()) {
      // The box takes the size of its bitmap; the squares are placed on the
      // bitmap's normal size and then scaled with everything else.
      board_logical_ = QSize(board_side(board_bitmap_ - 100), board_side(board_bitmap_ - 100));
      if (scale_.plain()) board_logical_ = picture_size(board_);
      const QSize size = scale_.size(board_logical_);
      const int edge = scale_.at(border);
      inside_->move(edge, edge);
      inside_->setFixedSize(size);
      setFixedSize(size + QSize(2 * edge, 2 * edge));
    }
    inside_->set_picture(board_);
    frames_->resize(inside_->size());
  }

  // An empty square keeps the size of the set's pictures, so that it lies
  // where a piece would stand.
  QSize empty_size(48, 48);
  if (const int pawn = data.piece_pictures[1]; pawn >= 0) {
    const QSize pawn_size = logical_piece_size(pawn);
    if (!pawn_size.isEmpty()) empty_size = pawn_size;
  }

  // The layout's steps, for the cells that take the pointer.
  const int col_step = data.squares[1].left - data.squares[0].left, row_step = data.squares[8].top - data.squares[0].top;
  for (std::size_t i = 0; i < squares_.size(); ++i) {
    const SquareImage& source = data.squares[i];
    SquareView* square = squares_[i];
    const int picture_number = shown_piece_picture(data, source);
    if (picture_number != shown_picture_[i]) {
      shown_picture_[i] = picture_number;
      square->set_picture(piece_picture(picture_number));
    }
    const QSize size = square->pixmap().isNull() ? empty_size : logical_piece_size(picture_number);
    const QRect picture(QPoint(twips_to_pixels(source.left), twips_to_pixels(source.top)), size);
    // The pointer goes by the squares the player sees: the painted square
    // under the picture's middle, where the layout puts the picture on
    // one; else the layout's own cell.
    const auto painted = painted_square_at(board_logical_, QRectF(picture).center());
    square->place(scale_.rect(picture),
                  scale_.rect(painted ? *painted : square_cell(source.left, source.top, size, col_step, row_step)));
    square->setEnabled(source.enabled);
    drag_icons_[i] = source.drag_icon;
  }

  // The markers take the grid's step as their side.
  QSize step(twips_to_pixels(data.squares[1].left - data.squares[0].left), twips_to_pixels(data.squares[8].top - data.squares[0].top));
  step = step.boundedTo(QSize(96, 96)).expandedTo(QSize(16, 16));
  // The computer's move glides in the repaint that first shows it; the
  // repaint of the user's own move, just before, shows no new one.
  if (data.computer_move.serial != glided_serial_) {
    glided_serial_ = data.computer_move.serial;
    if (glide_ms_ > 0) start_glide(data.computer_move.from, data.computer_move.to);
  }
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
  cursor_shown_ = data.cursor_shown;
  target_marks_ = data.target_marks;
  check_square_ = data.check_square >= 0 && data.check_square < 64 ? data.check_square : -1;
  setup_mode_ = data.setup_mode;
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
  PickFrames::Marks marks;
  marks.cursor = cursor_shown_ && hasFocus() && cursor_ >= 0 ? cell_rect(cursor_) : QRect();
  marks.selected = selected_ >= 0 ? cell_rect(selected_) : QRect();
  marks.targets = target_marks_;
  for (int i = 0; i < 64; ++i)
    if (target_marks_[static_cast<std::size_t>(i)] != TargetMark::none) marks.cells[static_cast<std::size_t>(i)] = cell_rect(i);
  marks.check = check_square_ >= 0 ? cell_rect(check_square_) : QRect();
  marks.setup_mode = setup_mode_;
  frames_->set(marks, scale_.factor);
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
  finish_glide();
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
  const std::size_t index = static_cast<std::size_t>(std::clamp(marker.square, 0, 63));
  QSize picture = logical_piece_size(shown_picture_[index]);
  if (picture.isEmpty()) picture = logical_piece_size(shown_picture_[index] >= 0 ? shown_picture_[index] : 1);
  if (picture.isEmpty()) picture = QSize(48, 48);
  const QPointF centre(twips_to_pixels(marker.left) + picture.width() / 2.0,
                       twips_to_pixels(marker.top) + picture.height() / 2.0);
  if (const auto painted = painted_square_at(board_logical_, centre)) {
    widget->setGeometry(scale_.rect(*painted));
    return;
  }
  QRect r(QPoint(0, 0), step);
  r.moveCenter(centre.toPoint());
  widget->setGeometry(scale_.rect(r));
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
  finish_glide();
  if (dragging_) {
    QGuiApplication::restoreOverrideCursor();
    if (pressed_ >= 0) square(pressed_)->set_lifted(false);
  }
  dragging_ = true;
  pressed_ = index;
  emit drag_started(index);
  // A piece goes with the hand: its own picture follows the pointer and its
  // square shows empty. A drag from an empty square keeps its small icon.
  SquareView* from = square(index);
  if (!from->pixmap().isNull() && from->isVisible()) {
    from->set_lifted(true);
    float_->carry(from->pixmap(), float_->parentWidget()->mapFromGlobal(QCursor::pos()));
    QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
  } else {
    QGuiApplication::setOverrideCursor(artwork::drag_cursor(drag_icons_[static_cast<std::size_t>(index)]));
  }
}

void BoardPicture::carry(QPoint global_position) {
  if (!dragging_ || pressed_ < 0 || !square(pressed_)->lifted()) return;
  float_->carry(square(pressed_)->pixmap(), float_->parentWidget()->mapFromGlobal(global_position));
}

void BoardPicture::start_glide(int from, int to) {
  if (from < 0 || from > 63 || to < 0 || to > 63 || from == to) return;
  SquareView* target = square(to);
  if (target->pixmap().isNull()) return;
  QWidget* layer = float_->parentWidget();
  const QPoint start = inside_->mapTo(layer, square(from)->picture_rect().topLeft());
  const QPoint end = inside_->mapTo(layer, target->picture_rect().topLeft());
  target->set_lifted(true);
  float_->glide(target->pixmap(), start, end, glide_ms_, [target] { target->set_lifted(false); });
}

void BoardPicture::end_drag(QPoint global_position) {
  if (!dragging_) return;
  dragging_ = false;
  QGuiApplication::restoreOverrideCursor();
  // A refused drop leaves the piece where it was: the square shows it again
  // unless the move took it away.
  if (pressed_ >= 0) square(pressed_)->set_lifted(false);
  float_->drop();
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
