// SPDX-License-Identifier: GPL-3.0-or-later
// The board as the window shows it: which picture and drag icon each square
// image takes, where the square images stand, the move markers, the board,
// piece set and background choices, and the layout dialog's arithmetic.

#include "game/board_geometry.h"
#include "game/game.h"
#include "records/pieces.h"

namespace zelvo {

void Game::draw_square(int col, int row, int index) {
  const Code code = board.main_board(row, col);
  SquareImage& square = window.c[static_cast<std::size_t>(index)];
  if (code == piece::empty) {
    const char colour = board.square_colour[static_cast<std::size_t>(index)];
    if (colour == 'b') square.holder = holder_empty_light;
    else if (colour == 'n') square.holder = holder_empty_dark;
  } else if (const PieceInfo* p = find_piece(code)) {
    square.holder = p->holder;
  }
}

void Game::draw_board() {
  int index = 0;
  for (int row = 8; row >= 1; --row)
    for (int col = 1; col <= 8; ++col) draw_square(col, row, index++);

  // Promotion: a pawn on the far row becomes a queen, and the board is
  // drawn again whole for each one.
  for (int col = 1; col <= 8; ++col) {
    if (board.main_board(8, col) == piece::user_pawn) {
      board.main_board(8, col) = piece::user_queen;
      draw_board();
    }
    if (board.main_board(1, col) == piece::comp_pawn) {
      board.main_board(1, col) = piece::comp_queen;
      draw_board();
    }
  }

  set_drag_icons();
  if (view_) view_->board_changed();
}

void Game::set_drag_icons() {
  for (int index = 0; index < 64; ++index) {
    DragIcon& icon = window.c[static_cast<std::size_t>(index)].drag_icon;
    const Code code = piece_at(board, index);
    if (code == piece::empty) icon = {DragIcon::ico, empty_square_drag_icon};
    else if (const PieceInfo* p = find_piece(code))
      icon = {p->side == Side::user ? DragIcon::ico : DragIcon::iconn, p->drag_icon};
  }
}

void Game::layout_pieces() {
  const int set = settings.piece_style;
  if (set < 1 || set > 5) return;
  apply_piece_style(set);
  const int style = settings.board_style;
  if (style < 1 || style > 7) return;
  const SquareLayout& l = square_layouts[set - 1][board_group(style)];
  place_squares(l.row_step, l.col_step, l.top, l.left);
}

void Game::place_squares(int row_step, int col_step, int top, int left) {
  int index = 0;
  int y = top;
  for (int row = 0; row < 8; ++row) {
    y += row_step;
    int x = left;
    for (int col = 0; col < 8; ++col) {
      SquareImage& square = window.c[static_cast<std::size_t>(index++)];
      square.top = y;
      square.left = x;
      x += col_step;
    }
  }
}

void Game::hide_move_markers() {
  window.ImgYen.visible = false;
  window.ImgYenD.visible = false;
  window.KareHedef.visible = false;
  window.KareKaynak.visible = false;
}

void Game::show_move_markers() {
  window.ImgYen.visible = true;
  window.ImgYenD.visible = true;
  window.KareHedef.visible = true;
  window.KareKaynak.visible = true;
}

void Game::apply_board_style(int n) {
  // Only bitmaps 101..107 exist; the menu never passes another number and
  // the settings reader replaces one, so anything else is simply ignored.
  if (n < 1 || n > 7) return;
  window.picture50_bitmap = 100 + n;
  settings.board_style = static_cast<std::int16_t>(n);
}

void Game::apply_piece_style(int n) {
  settings.piece_style = static_cast<std::int16_t>(n);
  if (n >= 1 && n <= 5)
    for (int k = 0; k < 12; ++k) window.picture_holder[static_cast<std::size_t>(k + 1)] = 12 * (n - 1) + k;
  draw_board();
}

void Game::apply_background(int n) {
  if (n < 1 || n > 4) return;
  window.background_bitmap = 200 + n;
}

// ---- The layout dialog Form3 ----

void Game::command4_click() {
  if (!window.board_enabled) return;
  form3_load();
  changed();
}

void Game::form3_load() {
  window.form3_open = true;
  window.form3_text = {"", "900", "800", "-470", "-800"};
}

void Game::form3_set_text(int box, const std::string& text) {
  if (box < 1 || box > 4) return;
  window.form3_text[static_cast<std::size_t>(box)] = text;
}

void Game::form3_plus_minus(int button) {
  // Command2..Command9: which text box each button changes, and by how much.
  struct Action {
    int box, delta;
  };
  static constexpr Action actions[10] = {
      {0, 0}, {0, 0}, {3, +10}, {3, -10}, {4, +10}, {4, -10}, {1, -10}, {1, +10}, {2, -10}, {2, +10},
  };
  if (button < 2 || button > 9) return;
  const Action a = actions[button];
  std::string& text = window.form3_text[static_cast<std::size_t>(a.box)];
  // A box that holds no number is left alone, and so is the layout.
  const auto value = text_to_int16(text);
  if (!value) return;
  text = std::to_string(*value + a.delta);
  form3_apply();
}

void Game::form3_apply() {
  // A box holding no number, or one outside 16 bits, leaves the layout as
  // it was: half a layout would scatter the squares.
  const auto row_step = text_to_int16(window.form3_text[1]);
  const auto col_step = text_to_int16(window.form3_text[2]);
  const auto top = text_to_int16(window.form3_text[3]);
  const auto left = text_to_int16(window.form3_text[4]);
  if (!row_step || !col_step || !top || !left) return;
  place_squares(*row_step, *col_step, *top, *left);
  changed();
}

void Game::form3_close() {
  window.form3_open = false;
  changed();
}

}  // namespace zelvo
