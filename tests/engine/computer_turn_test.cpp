// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/computer_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "positions.h"

namespace zelvo {
namespace {

using test::at;
using test::board_of;
using test::Diagram;
using test::game_at;
using test::TurnFixture;
using Events = std::vector<std::string>;

// A game at the given ply with a king and pawns for each side: `user` and
// `comp` pieces in all, kings counted.
std::unique_ptr<BoardState> game_with(int ply, int user, int comp) {
  auto s = game_at({"....k...", "........", "........", "........", "........", "........", "........",
                    "....K..."},
                   ply);
  for (int k = 0; k < user - 1; ++k) s->main_board(2 + k / 8, 1 + k % 8) = piece::user_pawn;
  for (int k = 0; k < comp - 1; ++k) s->main_board(7 - k / 8, 1 + k % 8) = piece::comp_pawn;
  return s;
}

TEST(UpdateGamePhase, PlyCounterFirstThenPieces) {
  struct Case {
    int ply, user, comp;
    std::int16_t before, expected;
  };
  const Case cases[] = {
      {1, 16, 16, 0, 1}, {3, 16, 16, 1, 2}, {5, 16, 16, 2, 3}, {7, 16, 16, 3, 4},
      {9, 16, 16, 4, 5}, {7, 5, 16, 3, 4},  {9, 5, 16, 4, 7},  {9, 16, 5, 4, 7},
      {11, 6, 6, 5, 6},  {11, 8, 8, 5, 5},  {11, 8, 7, 5, 6},  {1, 16, 16, 9, 9},
      {11, 6, 6, 10, 10},
  };
  for (const auto& c : cases) {
    auto s = game_with(c.ply, c.user, c.comp);
    s->game_state = c.before;
    update_game_phase(*s, s->main_board);
    EXPECT_EQ(s->game_state, c.expected) << "ply " << c.ply << ", " << c.user << " and " << c.comp << " pieces";
  }
}

TEST(ThinkingTime, RoundsHalfToEven) {
  const std::pair<double, double> cases[] = {{0, 0},   {0.4, 0}, {0.5, 0}, {1.5, 2},  {2.5, 2},
                                             {3.5, 4}, {2.51, 3}, {7.49, 7}, {12.5, 12}};
  for (const auto& [seconds, whole] : cases) EXPECT_EQ(round_half_even(seconds), whole) << seconds;
}

// A quiet position: the computer has a move and gives no check.
constexpr Diagram quiet = {"....k...", "pppp....", "........", "........", "........", "........", "PPPP....",
                           "....K..."};

TEST(ComputerMove, AddsTheRoundedThinkingTimeAcrossMidnight) {
  struct Case {
    double start, end, added;
  };
  const Case cases[] = {{100, 102.5, 2}, {100, 103.5, 4}, {86399.0, 1.5, 2}, {86000, 86000.4, 0}};
  for (const auto& c : cases) {
    TurnFixture t(quiet, 21, 1);
    std::vector<double> readings = {c.start, c.end};
    t.host.clock = [&readings, i = 0]() mutable { return readings[i++]; };
    t.host.computer_time = 7;
    computer_move(*t.s, t.ss, t.host);
    EXPECT_EQ(t.host.computer_time, 7 + c.added) << c.start << " to " << c.end;
  }
}

TEST(ComputerMove, PlaysAMoveWithControlsInOrder) {
  TurnFixture t(quiet, 21, 1);
  const BoardArray before = t.s->main_board;
  computer_move(*t.s, t.ss, t.host);
  EXPECT_EQ(t.host.events, (Events{"announce6", "sound:adim.wav"}));
  EXPECT_EQ(t.host.message_line, "Sıra Sizde");
  EXPECT_TRUE(t.ss.last_turn.played);
  EXPECT_NE(test::move_between(before, t.s->main_board), "none");
  EXPECT_TRUE(t.host.clock_timer_enabled);
  EXPECT_TRUE(t.host.markers_visible);
  // Progress: 0 at the start, each candidate's number, 0 at the end.
  ASSERT_EQ(t.host.progress_max, t.ss.root_count);
  std::vector<int> expected = {0};
  for (int i = 1; i <= t.ss.root_count; ++i) expected.push_back(i);
  expected.push_back(0);
  EXPECT_EQ(t.host.progress_values, expected);
}

// Back-rank mate in one: the check sound comes before "Kral!", and the mate
// test after both.
TEST(ComputerMove, CheckThenMate) {
  TurnFixture t({"r......k", "........", "........", "........", "........", "........", ".....PPP",
                 "......K."},
                21, 1);
  computer_move(*t.s, t.ss, t.host);
  EXPECT_EQ(at(t.s->main_board, "a1"), piece::comp_rook);
  EXPECT_EQ(t.host.events,
            (Events{"announce6", "sound:adim.wav", "sound:sah.wav", "announce1", "sound:bkazandi.wav"}));
  EXPECT_EQ(t.host.message_line, "Şah-Mat Bilgisayar Kazandı.");
  EXPECT_EQ(t.s->game_state, 9);
  EXPECT_TRUE(t.ss.last_turn.gave_check);
}

// Every move loses the king within 4 plies (Kb8 is met by Qh8 mate), but
// Kb8 keeps it for 2: the 2-ply search plays it, and only its time counts.
TEST(ComputerMove, FallsBackToTwoPlies) {
  TurnFixture t({"k.......", "........", ".K......", "........", "........", "........", "........",
                 ".......Q"},
                41, 2);
  std::vector<double> readings = {10.0, 20.0, 23.5};
  t.host.clock = [&readings, i = 0]() mutable { return readings[i++]; };
  computer_move(*t.s, t.ss, t.host);
  EXPECT_TRUE(t.ss.last_turn.fallback);
  EXPECT_TRUE(t.ss.last_turn.played);
  EXPECT_EQ(at(t.s->main_board, "b8"), piece::comp_king);
  EXPECT_EQ(t.ss.search_depth, 2);
  EXPECT_EQ(t.host.computer_time, 4);
  EXPECT_EQ(t.host.events, (Events{"announce6", "sound:adim.wav", "announce6", "sound:adim.wav"}));
  EXPECT_TRUE(t.host.clock_timer_enabled);
}

// Every move loses the king at once: two searches, then the user's win.
TEST(ComputerMove, UserWinsWhenNothingKeepsTheKing) {
  for (std::int16_t depth : {1, 2}) {
    TurnFixture t({".......k", "......Q.", ".....K..", "........", "........", "........", "........",
                   "........"},
                  41, depth);
    t.s->game_state = 7;
    std::vector<double> readings = {10.0, 20.0, 22.5};
    t.host.clock = [&readings, i = 0]() mutable { return readings[i++]; };
    const BoardArray before = t.s->main_board;
    computer_move(*t.s, t.ss, t.host);
    EXPECT_EQ(t.host.events, (Events{"announce6", "sound:adim.wav", "announce6", "sound:adim.wav", "announce5",
                                     "sound:tkazandi.wav"}));
    EXPECT_EQ(t.s->main_board, before);
    EXPECT_LT(t.ss.best_score, 0);
    EXPECT_FALSE(t.ss.last_turn.played);
    EXPECT_TRUE(t.ss.last_turn.fallback);
    EXPECT_FALSE(t.host.clock_timer_enabled);
    EXPECT_FALSE(t.host.markers_visible);
    EXPECT_EQ(t.host.draws, 1);
    EXPECT_EQ(t.host.computer_time, 2);
    EXPECT_EQ(t.s->game_state, 7);
    EXPECT_EQ(t.ss.search_depth, depth);
  }
}

// Run with the 2-ply search directly, the turn has no fallback to make.
TEST(ComputerMove, TwoPlySearchDeclaresTheWinAtOnce) {
  TurnFixture t({".......k", "......Q.", ".....K..", "........", "........", "........", "........",
                 "........"},
                41, 0);
  computer_move(*t.s, t.ss, t.host);
  EXPECT_EQ(t.host.events, (Events{"announce6", "sound:adim.wav", "announce5", "sound:tkazandi.wav"}));
  EXPECT_FALSE(t.ss.last_turn.fallback);
}

}  // namespace
}  // namespace zelvo
