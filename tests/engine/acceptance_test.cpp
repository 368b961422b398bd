// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/acceptance.h"

#include <gtest/gtest.h>

#include "positions.h"

namespace zelvo {
namespace {

using test::at;
using test::board_of;
using test::Diagram;
using test::game_at;

// The computer's knight going g8-f6-g8-f6..., the user's knight g1-f3-g1-f3...
// Layer k holds the position after ply k.
constexpr Diagram knight_home = {"rnbqkbnr", "pppppppp", "........", "........", "........", "........",
                                 "PPPPPPPP", "RNBQKBNR"};
constexpr Diagram knight_out = {"rnbqkb.r", "pppppppp", ".....n..", "........", "........", ".....N..",
                                "PPPPPPPP", "RNBQKB.R"};

// After ply n the computer's knight stands on f6 when n = 4m + 2 and at home
// when n = 4m (the user's plies only move the user's knight).
std::unique_ptr<BoardState> shuffling_game(int n) {
  auto s = game_at(knight_home, n);
  for (int k = 1; k <= n; ++k) s->board_history[k] = board_of((k % 4 == 1 || k % 4 == 2) ? knight_out : knight_home);
  s->main_board = s->board_history[n];
  return s;
}

TEST(RepeatsHistory, ThirdReturnRefusedFromPlyTenOn) {
  struct Case {
    int n;
    Diagram candidate;
    bool expected;
  };
  const Case cases[] = {
      {9, knight_out, false},    // below 10 nothing is compared
      {13, knight_out, true},    // f6 for the third time in the cycle
      {13, knight_home, false},  // not the placement of two turns back
      {17, knight_out, true},
  };
  for (const auto& c : cases) {
    auto s = shuffling_game(c.n);
    EXPECT_EQ(repeats_history(*s, board_of(c.candidate)), c.expected) << c.n;
  }

  // A break in the older cycle (layer a - 8 differs) lets the move through.
  auto s = shuffling_game(13);
  at(s->board_history[14 - 8], "a7") = 0;
  EXPECT_FALSE(repeats_history(*s, board_of(knight_out)));
}

// Only the computer's pieces are compared, each way only from the first board.
TEST(RepeatsHistory, UserPiecesAndExtraCellsDoNotCount) {
  auto s = shuffling_game(13);
  BoardArray candidate = board_of(knight_out);
  at(candidate, "a2") = 0;  // a user piece less: still the same placement
  EXPECT_TRUE(repeats_history(*s, candidate));
  at(s->board_history[14 - 6], "h3") = piece::comp_queen;  // more in the older layer: not looked at
  EXPECT_TRUE(repeats_history(*s, candidate));
}

TEST(KingBoxTest, BoxedWithoutCheckOrKingsSideBySideAreRefused) {
  // The user's king on h1 in the live position; the candidate adds the
  // computer's pieces around it.
  const Diagram live = {"k.......", "........", "........", "........", "........", "........", "........",
                        ".......K"};
  struct Case {
    const char* name;
    Diagram candidate;
    bool expected;
  };
  const Case cases[] = {
      {"g-file rook and f3 knight cover g1, g2, h2",
       {"k.....r.", "........", "........", "........", "........", ".....n..", "........", ".......K"}, true},
      {"the same with check along the first row",
       {"k.....r.", "........", "........", "........", "........", ".....n..", "........", "r......K"}, false},
      {"h2 left free", {"k.....r.", "........", "........", "........", "........", "........", "........",
                        ".......K"},
       false},
      {"kings side by side", {"........", "........", "........", "........", "........", "........", "......k.",
                              ".......K"},
       true},
  };
  for (const auto& c : cases) {
    auto s = game_at(live, 21);
    BoardArray candidate = board_of(c.candidate);
    EXPECT_EQ(king_box_test(*s, candidate), c.expected) << c.name;
  }
}

// Whatever it answers, the test leaves the kings of the candidate for
// evaluate.
TEST(KingBoxTest, LeavesTheCandidatesKingSquares) {
  auto s = game_at({"....k...", "........", "........", "........", "........", "........", "........",
                    "....K..."},
                   21);
  locate_kings(*s, s->main_board);
  BoardArray candidate = board_of({"........", "...k....", "........", "........", "........", "........",
                                   "........", "....K..."});
  EXPECT_FALSE(king_box_test(*s, candidate));
  EXPECT_EQ(s->kings.comp_col, 4);
  EXPECT_EQ(s->kings.comp_row, 7);
  EXPECT_EQ(s->kings.user_col, 5);
  EXPECT_EQ(s->kings.user_row, 1);
}

}  // namespace
}  // namespace zelvo
