// SPDX-License-Identifier: GPL-3.0-or-later
// The piece table: each code found once, its letters read back, and the
// numbers that are no piece named as the records always named them.

#include "records/pieces.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "records/fen.h"

namespace zelvo {
namespace {

TEST(PieceTable, EachCodeOnceWithItsLetterHolderAndIcon) {
  const Code codes[] = {piece::comp_pawn, piece::comp_knight, piece::comp_bishop, piece::comp_rook,
                        piece::comp_queen, piece::comp_king,  piece::user_pawn,   piece::user_knight,
                        piece::user_bishop, piece::user_rook, piece::user_queen,  piece::user_king};
  std::set<int> holders;
  std::set<std::pair<Side, int>> icons;
  for (const Code code : codes) {
    SCOPED_TRACE(code);
    const PieceInfo* p = find_piece(code);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->side, code < 0 ? Side::user : Side::computer);
    EXPECT_EQ(find_fen_letter(p->fen_letter), p);
    EXPECT_EQ(p->fen_letter >= 'A' && p->fen_letter <= 'Z', p->side == Side::user);
    // The list's name is the hover name in plain letters.
    std::string plain = p->hover_name;
    if (const auto at = plain.find("Ş"); at != std::string::npos) plain.replace(at, std::string("Ş").size(), "S");
    EXPECT_EQ(plain, p->list_name);
    holders.insert(p->holder);
    icons.insert({p->side, p->drag_icon});
  }
  EXPECT_EQ(holders.size(), 12u);
  EXPECT_EQ(*holders.begin(), 1);
  EXPECT_EQ(*holders.rbegin(), 12);
  EXPECT_EQ(icons.size(), 12u);

  for (const Code none : {piece::empty, piece::frame, Code{10000}, Code{-15000}, Code{7}})
    EXPECT_EQ(find_piece(none), nullptr) << none;
  EXPECT_EQ(find_fen_letter('x'), nullptr);
  EXPECT_EQ(find_fen_letter('.'), nullptr);
}

// A king's size with the other sign is a king to FEN and speech alike; any
// other number is '?' in the placement, shifted like a capital when negative.
TEST(PieceTable, OddCodesKeepTheirNames) {
  EXPECT_EQ(find_piece_of_size(10000), find_piece(piece::user_king));
  EXPECT_EQ(find_piece_of_size(-15000), find_piece(piece::comp_king));
  EXPECT_EQ(find_piece_of_size(piece::user_pawn), find_piece(piece::comp_pawn));
  EXPECT_EQ(find_piece_of_size(7), nullptr);

  BoardArray board;
  board.cells.fill(piece::frame);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) board(r, c) = piece::empty;
  board(8, 1) = 10000;
  board(8, 2) = -15000;
  board(8, 3) = 7;
  board(8, 4) = -7;
  board(8, 5) = piece::frame;
  board(1, 1) = piece::user_king;
  board(1, 8) = piece::comp_rook;
  EXPECT_EQ(fen_placement(board), std::string("kK?") + static_cast<char>('?' - 'a' + 'A') + "4/8/8/8/8/8/8/K6r");
}

}  // namespace
}  // namespace zelvo
