// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/board.h"

namespace zelvo {

// Index 0 reads main_board(8, 1), a8, and index 63 reads main_board(1, 8), h1; no range test is
// made, so the caller keeps the index in 0..63.
Code piece_at(const BoardState& s, int index) {
  return s.main_board(index_row(index), index_col(index));
}

// Only the 64 inner cells are copied; the destination's frame keeps whatever it held.
void copy_board(BoardArray& destination, const BoardArray& source) {
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) destination(r, c) = source(r, c);
}

// The destination cell is simply overwritten, so a capture needs no extra step; the source is
// emptied last, so a move onto its own square leaves that square empty.
void move_piece(BoardArray& board, int from_col, int from_row, int to_col, int to_row) {
  board(to_row, to_col) = board(from_row, from_col);
  board(from_row, from_col) = piece::empty;
}

// Inner cells only; the frame keeps its 2.
void clear_target_mask(BoardState& s) {
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) s.target_mask(r, c) = 0;
}

void init_position(BoardState& s) {
  // Everything, inner cells of the scratch boards included, holds 2.
  s.main_board.cells.fill(piece::frame);
  s.target_mask.cells.fill(piece::frame);
  s.work_board.cells.fill(piece::frame);

  // The pieces.
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) s.main_board(r, c) = piece::empty;
  for (int c = 1; c <= 8; ++c) {
    s.main_board(2, c) = piece::user_pawn;
    s.main_board(7, c) = piece::comp_pawn;
  }
  using namespace piece;
  constexpr std::array<Code, 8> user_back = {user_rook, user_knight, user_bishop, user_queen,
                                             user_king, user_bishop, user_knight, user_rook};
  constexpr std::array<Code, 8> comp_back = {comp_rook, comp_knight, comp_bishop, comp_queen,
                                             comp_king, comp_bishop, comp_knight, comp_rook};
  // Both back ranks list the pieces from column 1, so each side's queen stands on column 4 and its
  // king on column 5.
  for (int c = 1; c <= 8; ++c) {
    s.main_board(1, c) = user_back[c - 1];
    s.main_board(8, c) = comp_back[c - 1];
  }

  // The snapshot of ply 0, frame included.
  s.board_history[0] = s.main_board;
}

// Index 0, a8, gives (0 + 0) % 2 == 0 and so 'b'; index 1, b8, gives 'n', and the colours
// alternate along each row and down each column.
void init_square_colours(BoardState& s) {
  for (int i = 0; i < 64; ++i) s.square_colour[i] = ((i / 8 + i % 8) % 2 == 0) ? 'b' : 'n';
}

// The board passed in need not be main_board: the check test passes work_board during a trial.
void locate_kings(BoardState& s, const BoardArray& board) {
  // Nothing is reset: a missing king keeps its last square, and of two kings
  // of one side the last in scan order wins.
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      const Code code = board(r, c);
      if (code == piece::user_king) {
        s.kings.user_col = c;
        s.kings.user_row = r;
      } else if (code == piece::comp_king) {
        s.kings.comp_col = c;
        s.kings.comp_row = r;
      }
    }
}

int promote_far_row_pawns(BoardArray& board) {
  int promoted = 0;
  for (int c = 1; c <= 8; ++c) {
    // A user pawn on row 1 or a computer pawn on row 8 is left as it is; one pawn of each side on
    // its far row returns 2.
    if (board(8, c) == piece::user_pawn) {
      board(8, c) = piece::user_queen;
      ++promoted;
    }
    if (board(1, c) == piece::comp_pawn) {
      board(1, c) = piece::comp_queen;
      ++promoted;
    }
  }
  return promoted;
}

// Walks all 144 cells and stops at the first frame cell that is not 2; inner cells may hold
// anything.
bool frame_intact(const BoardArray& board) {
  for (int r = -1; r <= 10; ++r)
    for (int c = -1; c <= 10; ++c) {
      const bool inner = r >= 1 && r <= 8 && c >= 1 && c <= 8;
      if (!inner && board(r, c) != piece::frame) return false;
    }
  return true;
}

}  // namespace zelvo
