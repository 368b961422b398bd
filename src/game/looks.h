// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board as the window shows it: which picture and drag icon each square
// image takes, where the square images stand, the board, piece set and
// background, the ruler around the board, and the layout dialog that moves
// the square images by hand.

#include <functional>
#include <string>

#include "game/game_context.h"

namespace zelvo {

class Looks {
 public:
  explicit Looks(GameContext& game) : g_(game) {}

  // Draws main_board into the square images. Asks the window to repaint at
  // once: a move must be on the screen before the computer's search holds
  // the thread.
  void draw_board();
  void enable_squares();
  // Runs at every drawing, just before the repaint: what is drawn over
  // the board (frames, dots, the check) follows the position in that very
  // repaint.
  void on_redraw(std::function<void()> marks) { before_repaint_ = std::move(marks); }

  // The square images of the current piece set on the current board.
  void layout_pieces();
  void place_squares(int row_step, int col_step, int top, int left);
  // The ruler's labels, centred on the columns and rows of the board on view.
  void place_ruler();


  // A board 1..7, a piece set 1..5, a background 1..4; another number is
  // ignored, as the menus never give one.
  void apply_board_style(int n);
  void apply_piece_style(int n);
  void apply_background(int n);

  // The layout dialog: its boxes start with the layout of the first piece
  // set; a "+" or "-" button changes one box by 10 and applies. Both give
  // whether the square images moved.
  void open_layout_dialog();
  void set_layout_text(int box, const std::string& text);
  bool nudge_layout(int button);
  bool apply_layout();
  void close_layout_dialog();
  // A drop landed on square image `index`: its pointer is the arrow.
  void mark_dropped(int index) { shown_.squares[static_cast<std::size_t>(index)].dropped_on = true; }

  // What the board shows, for the view model.
  void present(ViewModel& view) const;
  const std::array<SquareImage, 64>& squares() const { return shown_.squares; }

 private:
  // The view model's fields this part alone writes.
  struct Shown {
    std::array<SquareImage, 64> squares{};
    int board_bitmap = 0;
    int background_bitmap = 0;
    std::array<int, 13> piece_pictures{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<RulerLabel, 8> ruler_top{}, ruler_bottom{}, ruler_left{}, ruler_right{};
    bool layout_dialog_open = false;
    std::array<std::string, 5> layout_texts{};
  };

  void draw_square(int col, int row, int index);
  void set_drag_icons();

  GameContext& g_;
  Shown shown_;
  std::function<void()> before_repaint_;
};

}  // namespace zelvo
