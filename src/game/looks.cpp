// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/looks.h"

#include <cmath>

#include "game/board_geometry.h"
#include "game/captions.h"
#include "records/pieces.h"

namespace zelvo {

// main_board is read as (row, col), while index counts square images from the top left. An empty
// square takes the light or dark picture by its colour letter, 'b' or 'n'. Any other letter, or a
// code find_piece does not know, leaves the picture as it was.
void Looks::draw_square(int col, int row, int index) {
  const Code code = g_.board.main_board(row, col);
  SquareImage& square = shown_.squares[static_cast<std::size_t>(index)];
  if (code == piece::empty) {
    const char colour = g_.board.square_colour[static_cast<std::size_t>(index)];
    if (colour == 'b') square.picture = picture_empty_light;
    else if (colour == 'n') square.picture = picture_empty_dark;
  } else if (const PieceInfo* p = find_piece(code)) {
    square.picture = p->holder;
  }
}

void Looks::draw_board() {
  int index = 0;
  // Rows run from 8 down to 1, so index 0 is row 8, column 1 and index 63 is row 1, column 8. Row
  // 7, column 3 gives index 10.
  for (int row = 8; row >= 1; --row)
    for (int col = 1; col <= 8; ++col) draw_square(col, row, index++);


  // Drag icons are set before the marks callback and the repaint, so both see the new position.
  set_drag_icons();
  if (before_repaint_) before_repaint_();
  // With no window in the context, the board is drawn into shown_ but nothing is repainted.
  if (g_.window) g_.window->board_changed();
}

void Looks::present(ViewModel& view) const {
  view.squares = shown_.squares;
  view.board_bitmap = shown_.board_bitmap;
  view.background_bitmap = shown_.background_bitmap;
  view.piece_pictures = shown_.piece_pictures;
  view.ruler_top = shown_.ruler_top;
  view.ruler_bottom = shown_.ruler_bottom;
  view.ruler_left = shown_.ruler_left;
  view.ruler_right = shown_.ruler_right;
  view.layout_dialog_open = shown_.layout_dialog_open;
  view.layout_texts = shown_.layout_texts;
}

void Looks::enable_squares() {
  for (auto& square : shown_.squares) square.enabled = true;
}

void Looks::set_drag_icons() {
  for (int index = 0; index < 64; ++index) {
    DragIcon& icon = shown_.squares[static_cast<std::size_t>(index)].drag_icon;
    const Code code = piece_at(g_.board, index);
    // An empty square still gets the user_piece kind, with the empty-square icon.
    if (code == piece::empty) icon = {DragIcon::user_piece, empty_square_drag_icon};
    else if (const PieceInfo* p = find_piece(code))
      icon = {p->side == Side::user ? DragIcon::user_piece : DragIcon::computer_piece, p->drag_icon};
  }
}

void Looks::layout_pieces() {
  const int set = g_.settings.piece_style;
  // The piece set is applied before the board style is checked. A board style outside 1..7
  // therefore changes the pictures but leaves the square images where they were.
  if (set < 1 || set > 5) return;
  apply_piece_style(set);
  const int style = g_.settings.board_style;
  if (style < 1 || style > 7) return;
  const SquareLayout& l = square_layouts[set - 1][board_group(style)];
  place_squares(l.row_step, l.col_step, l.top, l.left);
}

void Looks::place_squares(int row_step, int col_step, int top, int left) {
  int index = 0;
  int y = top;
  for (int row = 0; row < 8; ++row) {
    // row_step is added before the first row, so that row stands at top + row_step. With the
    // dialog's starting boxes (900, 800, -470, -800), rows stand at 430, 1330 and so on, and
    // columns at -800, 0, 800 and so on.
    y += row_step;
    int x = left;
    for (int col = 0; col < 8; ++col) {
      SquareImage& square = shown_.squares[static_cast<std::size_t>(index++)];
      square.top = y;
      square.left = x;
      x += col_step;
    }
  }
}

void Looks::place_ruler() {
  // Each label's box is centred on the middle of its column or row of the
  // board on view.
  const SquareGrid grid = board_square_grid(g_.settings.board_style);
  const double left = board_box_left + board_box_border + grid.left;
  const double top = board_box_top + board_box_border + grid.top;
  Shown& view = shown_;
  for (int k = 0; k < 8; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const std::string letter(1, static_cast<char>('A' + k));
    const std::string digit(1, static_cast<char>('1' + k));
    // The label's left edge is the column's middle minus half the label's width. Rows count from
    // the bottom, so digit '1' (k = 0) is centred 7.5 steps down, on the lowest row.
    const int x = static_cast<int>(std::lround(left + (k + 0.5) * grid.step_x - ruler_letter_width / 2.0));
    const int y = static_cast<int>(std::lround(top + (7 - k + 0.5) * grid.step_y - ruler_digit_height / 2.0));
    view.ruler_top[i] = {letter, x, ruler_top_row};
    view.ruler_bottom[i] = {letter, x, ruler_bottom_row};
    view.ruler_left[i] = {digit, ruler_left_column, y};
    view.ruler_right[i] = {digit, ruler_right_column, y};
  }
}

void Looks::apply_board_style(int n) {
  // Only bitmaps 101..107 exist; the menu never passes another number and
  // the settings reader replaces one, so anything else is simply ignored.
  if (n < 1 || n > 7) return;
  // Board styles 1..7 map to bitmaps 101..107.
  shown_.board_bitmap = 100 + n;
  g_.settings.board_style = static_cast<std::int16_t>(n);
}

void Looks::apply_piece_style(int n) {
  // The number is stored as given. Pictures change only for 1..5, and the board is redrawn in
  // every case.
  g_.settings.piece_style = static_cast<std::int16_t>(n);
  if (n >= 1 && n <= 5)
    for (int k = 0; k < 12; ++k) shown_.piece_pictures[static_cast<std::size_t>(k + 1)] = 12 * (n - 1) + k;
  draw_board();
}

void Looks::apply_background(int n) {
  if (n < 1 || n > 4) return;
  // Backgrounds 1..4 map to bitmaps 201..204.
  shown_.background_bitmap = 200 + n;
}

void Looks::open_layout_dialog() {
  shown_.layout_dialog_open = true;
  // Box 0 is unused. Boxes 1..4 are row step, column step, top and left, the order apply_layout
  // reads them in.
  shown_.layout_texts = {"", "900", "800", "-470", "-800"};
}

void Looks::set_layout_text(int box, const std::string& text) {
  // Only boxes 1..4 can be written; box 0 stays as it is.
  if (box < 1 || box > 4) return;
  shown_.layout_texts[static_cast<std::size_t>(box)] = text;
}

bool Looks::nudge_layout(int button) {
  // The dialog's buttons 2..9: which box each changes, and by how much.
  struct Action {
    int box, delta;
  };
  // The table is indexed by the button number itself, so entries 0 and 1 are unused. Button 2 adds
  // 10 to top (box 3); button 6 takes 10 from the row step (box 1).
  static constexpr Action actions[10] = {
      {0, 0}, {0, 0}, {3, +10}, {3, -10}, {4, +10}, {4, -10}, {1, -10}, {1, +10}, {2, -10}, {2, +10},
  };
  if (button < 2 || button > 9) return false;
  const Action a = actions[button];
  std::string& text = shown_.layout_texts[static_cast<std::size_t>(a.box)];
  // A box that holds no number is left alone, and so is the layout.
  const auto value = text_to_int16(text);
  if (!value) return false;
  // For example, "-470" with button 3 becomes "-480" and the layout is applied. A sum past 16
  // bits, such as 32767 + 10, is still written to the box, and apply_layout then refuses it and
  // returns false.
  text = std::to_string(*value + a.delta);
  return apply_layout();
}

bool Looks::apply_layout() {
  // A box holding no number, or one outside 16 bits, leaves the layout as
  // it was: half a layout would scatter the squares.
  const auto& texts = shown_.layout_texts;
  const auto row_step = text_to_int16(texts[1]);
  const auto col_step = text_to_int16(texts[2]);
  const auto top = text_to_int16(texts[3]);
  const auto left = text_to_int16(texts[4]);
  // All four boxes must parse before any square moves.
  if (!row_step || !col_step || !top || !left) return false;
  place_squares(*row_step, *col_step, *top, *left);
  return true;
}

// Closing keeps the texts; opening the dialog resets them.
void Looks::close_layout_dialog() { shown_.layout_dialog_open = false; }

}  // namespace zelvo
