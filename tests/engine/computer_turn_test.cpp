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
using Stage = TurnProgress::Stage;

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

// A quiet position: the computer has a move and gives no check.
constexpr Diagram quiet = {"....k...", "pppp....", "........", "........", "........", "........", "PPPP....",
                           "....K..."};

// The stages a turn reports, without their values.
std::vector<Stage> stages(const std::vector<TurnProgress>& progress) {
  std::vector<Stage> out;
  for (const auto& p : progress)
    if (p.stage != Stage::candidate_searched) out.push_back(p.stage);
  return out;
}

TEST(ComputerMove, PlaysAMoveAndReportsEachCandidate) {
  TurnFixture t(quiet, 21, 1);
  const BoardArray before = t.s->main_board;
  const TurnResult& r = t.run();
  EXPECT_TRUE(r.played);
  EXPECT_FALSE(r.fallback || r.user_won || r.gave_check || r.user_mated);
  const std::string move = test::move_between(before, t.s->main_board);
  ASSERT_NE(move, "none");
  ASSERT_TRUE(r.move.any);
  EXPECT_EQ(test::square_name(index_row(r.move.from), index_col(r.move.from)) + "-" +
                test::square_name(index_row(r.move.to), index_col(r.move.to)),
            move);
  EXPECT_EQ(r.score, t.ss.best_score);
  EXPECT_EQ(r.visits, t.ss.visits);
  // Started, the count of candidates, each candidate's number, finished.
  ASSERT_GE(t.progress.size(), 3u);
  EXPECT_EQ(t.progress.front().stage, Stage::started);
  EXPECT_EQ(t.progress[1].stage, Stage::candidates_counted);
  EXPECT_EQ(t.progress[1].value, t.ss.root_count);
  std::vector<int> searched;
  for (const auto& p : t.progress)
    if (p.stage == Stage::candidate_searched) searched.push_back(p.value);
  std::vector<int> expected;
  for (int i = 1; i <= t.ss.root_count; ++i) expected.push_back(i);
  EXPECT_EQ(searched, expected);
  EXPECT_EQ(t.progress.back().stage, Stage::finished);
}

// Back-rank mate in one: the turn says both the check and the mate.
TEST(ComputerMove, CheckThenMate) {
  TurnFixture t({"r......k", "........", "........", "........", "........", "........", ".....PPP",
                 "......K."},
                21, 1);
  const TurnResult& r = t.run();
  EXPECT_EQ(at(t.s->main_board, "a1"), piece::comp_rook);
  EXPECT_TRUE(r.played && r.gave_check && r.user_mated);
  EXPECT_EQ(t.s->game_state, 9);
}

// Every move loses the king within 4 plies (Kb8 is met by Qh8 mate), but
// Kb8 keeps it for 2: the 2-ply search plays it.
TEST(ComputerMove, FallsBackToTwoPlies) {
  TurnFixture t({"k.......", "........", ".K......", "........", "........", "........", "........",
                 ".......Q"},
                41, 2);
  const TurnResult& r = t.run();
  EXPECT_TRUE(r.fallback);
  EXPECT_TRUE(r.played);
  EXPECT_EQ(at(t.s->main_board, "b8"), piece::comp_king);
  EXPECT_EQ(t.ss.level, Level::hard);
  EXPECT_EQ(stages(t.progress), (std::vector<Stage>{Stage::started, Stage::candidates_counted, Stage::finished,
                                                    Stage::started, Stage::candidates_counted, Stage::finished}));
}

// Every move loses the king at once: two searches, then the user's win.
TEST(ComputerMove, UserWinsWhenNothingKeepsTheKing) {
  for (std::int16_t depth : {1, 2}) {
    TurnFixture t({".......k", "......Q.", ".....K..", "........", "........", "........", "........",
                   "........"},
                  41, depth);
    t.s->game_state = 7;
    const BoardArray before = t.s->main_board;
    const TurnResult& r = t.run();
    EXPECT_EQ(t.s->main_board, before);
    EXPECT_LT(t.ss.best_score, 0);
    EXPECT_TRUE(r.user_won);
    EXPECT_FALSE(r.played);
    EXPECT_FALSE(r.move.any);
    EXPECT_TRUE(r.fallback);
    EXPECT_EQ(t.s->game_state, 7);
    EXPECT_EQ(t.ss.level, static_cast<Level>(depth));
  }
}

// Run with the 2-ply search directly, the turn has no fallback to make.
TEST(ComputerMove, TwoPlySearchDeclaresTheWinAtOnce) {
  TurnFixture t({".......k", "......Q.", ".....K..", "........", "........", "........", "........",
                 "........"},
                41, 0);
  const TurnResult& r = t.run();
  EXPECT_TRUE(r.user_won);
  EXPECT_FALSE(r.fallback);
  EXPECT_EQ(stages(t.progress), (std::vector<Stage>{Stage::started, Stage::candidates_counted, Stage::finished}));
}

}  // namespace
}  // namespace zelvo
