// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "rules/board.h"
#include "test_boards.h"

namespace zelvo {
namespace {

using test::at;
using test::new_game;

// Index 0 is a8 and 63 is h1, read along each row from a to h. Computer pieces are positive on
// rows 8 and 7 and user pieces negative on rows 2 and 1, so e8 (index 4) holds 15000 and e1 (index
// 60) holds -10000.
TEST(StartPosition, PiecesOnTheWindowSquares) {
  const auto s = new_game();
  const struct {
    int index;
    Code code;
  } cases[] = {{0, 50},  {1, 30},  {2, 32},  {3, 90},     {4, 15000}, {7, 50},   {8, 10},
               {15, 10}, {16, 0},  {47, 0},  {48, -10},   {55, -10},  {56, -50}, {57, -30},
               {58, -32}, {59, -90}, {60, -10000}, {61, -32}, {63, -50}};
  for (const auto& c : cases) EXPECT_EQ(piece_at(*s, c.index), c.code) << "index " << c.index;
  EXPECT_EQ(s->board_history[0], s->main_board);
}

// The scratch boards start with every cell, inside included, equal to piece::frame, until
// copy_board or clear_target_mask replaces the inside.
TEST(StartPosition, FramesAndScratchBoardsHoldTwo) {
  const auto s = new_game();
  EXPECT_TRUE(frame_intact(s->main_board));
  EXPECT_TRUE(frame_intact(s->board_history[0]));
  // Nothing has cleared the scratch boards yet, inside or out.
  for (Code code : s->work_board.cells) EXPECT_EQ(code, piece::frame);
  for (Code code : s->target_mask.cells) EXPECT_EQ(code, piece::frame);
}

// Index = (8 - row) * 8 + (col - 1), so index 63 gives row 1, column 8, and square_index undoes
// index_row and index_col for every index.
TEST(SquareIndex, RowAndColumnBothWays) {
  EXPECT_EQ(index_row(0), 8);
  EXPECT_EQ(index_col(0), 1);
  EXPECT_EQ(index_row(63), 1);
  EXPECT_EQ(index_col(63), 8);
  EXPECT_EQ(index_row(7), 8);
  EXPECT_EQ(index_col(56), 1);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(square_index(index_row(i), index_col(i)), i);
}

// Light 'b' and dark 'n' alternate along a row and shift by one on the next row, so a8 and b7 are
// 'b' while b8 and a7 are 'n'.
TEST(SquareColours, ParityPattern) {
  const auto s = new_game();
  EXPECT_EQ(s->square_colour[0], 'b');
  EXPECT_EQ(s->square_colour[1], 'n');
  EXPECT_EQ(s->square_colour[7], 'n');
  EXPECT_EQ(s->square_colour[8], 'n');
  EXPECT_EQ(s->square_colour[9], 'b');
  EXPECT_EQ(s->square_colour[56], 'n');  // a1 is dark
  EXPECT_EQ(s->square_colour[63], 'b');
}

// BoardArray is read as (row, col), with rows and columns 0 and 9 as frame. copy_board brings over
// only the inside, and clear_target_mask zeroes the inside and sets each frame cell checked here
// to 2.
TEST(Primitives, CopyBoardAndClearMaskLeaveFramesAlone) {
  auto s = new_game();
  BoardArray odd{};  // a frame of 0s that must not leak into work_board
  odd(4, 4) = piece::user_queen;
  copy_board(s->work_board, odd);
  EXPECT_TRUE(frame_intact(s->work_board));
  EXPECT_EQ(s->work_board(4, 4), piece::user_queen);
  EXPECT_EQ(s->work_board(1, 1), 0);

  clear_target_mask(*s);
  EXPECT_EQ(s->target_mask(0, 4), 2);
  EXPECT_EQ(s->target_mask(4, 9), 2);
  EXPECT_EQ(s->target_mask(1, 1), 0);
  EXPECT_EQ(s->target_mask(8, 8), 0);
}

// move_piece takes column before row for each square, the reverse of the (row, col) indexing, and
// checks nothing: the target is overwritten whoever holds it.
TEST(Primitives, MovePieceOverwritesEitherSide) {
  auto s = new_game();
  BoardArray& b = s->main_board;
  move_piece(b, 4, 1, 4, 7);  // user queen d1 onto the computer pawn on d7
  EXPECT_EQ(b(7, 4), piece::user_queen);
  EXPECT_EQ(b(1, 4), piece::empty);
  move_piece(b, 5, 1, 6, 1);  // user king onto its own bishop: no rule at all
  EXPECT_EQ(b(1, 6), piece::user_king);
  EXPECT_EQ(b(1, 5), piece::empty);
}

// A missing king leaves its old position in kings. Of two kings of one side, the one found later
// in the scan is kept, here a6 rather than b3.
TEST(Primitives, LocateKingsKeepsMissingKingAndTakesLastFound) {
  auto s = new_game();
  locate_kings(*s, s->main_board);
  EXPECT_EQ(s->kings.user_col, 5);
  EXPECT_EQ(s->kings.user_row, 1);
  EXPECT_EQ(s->kings.comp_col, 5);
  EXPECT_EQ(s->kings.comp_row, 8);

  BoardArray b = s->main_board;
  at(b, "e1") = piece::empty;       // no user king at all
  at(b, "e8") = piece::empty;
  at(b, "b3") = piece::comp_king;   // two computer kings: the later in scan order wins
  at(b, "a6") = piece::comp_king;
  locate_kings(*s, b);
  EXPECT_EQ(s->kings.user_col, 5);
  EXPECT_EQ(s->kings.user_row, 1);
  EXPECT_EQ(s->kings.comp_col, 1);
  EXPECT_EQ(s->kings.comp_row, 6);
}

// The return value counts the promotions, here c8, h8 and a1, so 3. A second pass finds none.
TEST(Promotion, FarRowPawnsOfBothSidesBecomeQueens) {
  auto s = test::empty_game();
  BoardArray& b = s->main_board;
  at(b, "c8") = piece::user_pawn;
  at(b, "h8") = piece::user_pawn;
  at(b, "a1") = piece::comp_pawn;
  at(b, "d1") = piece::user_pawn;  // a pawn on its own back row stays a pawn
  at(b, "e8") = piece::comp_pawn;
  at(b, "f7") = piece::user_pawn;
  EXPECT_EQ(promote_far_row_pawns(b), 3);
  EXPECT_EQ(at(b, "c8"), piece::user_queen);
  EXPECT_EQ(at(b, "h8"), piece::user_queen);
  EXPECT_EQ(at(b, "a1"), piece::comp_queen);
  EXPECT_EQ(at(b, "d1"), piece::user_pawn);
  EXPECT_EQ(at(b, "e8"), piece::comp_pawn);
  EXPECT_EQ(at(b, "f7"), piece::user_pawn);
  EXPECT_TRUE(frame_intact(b));
  EXPECT_EQ(promote_far_row_pawns(b), 0);
}

}  // namespace
}  // namespace zelvo
