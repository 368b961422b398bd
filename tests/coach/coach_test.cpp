// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's hints on positions whose best move is known, and the review
// of a short game with one move of each grade.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "coach/coach.h"
#include "engine/played_games.h"
#include "records/fen.h"
#include "rules/notation.h"

namespace zelvo::coach {
namespace {

struct History {
  std::unique_ptr<BoardHistory> layers = std::make_unique<BoardHistory>();
  std::unique_ptr<PlyRecords> records = std::make_unique<PlyRecords>();
};

History from_fen(const std::string& fen) {
  History h;
  std::string error;
  const auto position = read_fen(fen, error);
  EXPECT_TRUE(position) << fen << ": " << error;
  if (!position) return h;
  (*h.layers)[0] = position->board;
  PlyRecord& r = (*h.records)[0];
  r.user_castle1 = position->castling.user_king_side;
  r.user_castle2 = position->castling.user_queen_side;
  r.comp_castle1 = position->castling.comp_king_side;
  r.comp_castle2 = position->castling.comp_queen_side;
  return h;
}

std::string squares(const CoachMove& m) {
  return square_name(m.from_col, m.from_row) + "-" + square_name(m.to_col, m.to_row);
}

struct HintCase {
  const char* what;
  const char* fen;
  const char* move;  // the one best move
  const char* reason;
  const char* score;  // "mate N", or empty when any value will do
};

TEST(Hint, FindsTheKnownBestMoveAndSaysWhy) {
  const HintCase cases[] = {
      {"mate in 1 on the back row", "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", "a1-a8", "Mat eder.", "mate 1"},
      {"mate in 2 after a queen sacrifice", "r1b2k1r/ppp1bppp/8/1B1Q4/5q2/2P5/PPP2PPP/R3R1K1 w - - 0 1", "d5-d8",
       "2 hamlede mat eder.", "mate 2"},
      {"a hanging queen to take", "4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1", "d2-d5", "Siyahın vezirini kazanır.", ""},
      {"a threatened queen to save", "4k3/8/8/5p2/4p3/3Q4/8/4K3 w - - 0 1", "", "Tehdit altındaki vezirinizi kurtarır.",
       ""},
  };
  Coach coach;
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.what);
    const History h = from_fen(c.fen);
    const Hint hint = coach.hint_at(*h.layers, *h.records, 0);
    ASSERT_TRUE(hint.has_move);
    if (*c.move) {
      EXPECT_EQ(squares(hint.move), c.move);
    }
    EXPECT_EQ(reason_text(hint.reason, false), c.reason);
    if (*c.score) {
      EXPECT_EQ(score_words(hint.score), c.score);
    }
  }
}

TEST(Hint, ThreatenedQueenMovesToASquareNoBlackPieceCanReach) {
  const History h = from_fen("4k3/8/8/5p2/4p3/3Q4/8/4K3 w - - 0 1");
  Coach coach;
  const Hint hint = coach.hint_at(*h.layers, *h.records, 0);
  ASSERT_TRUE(hint.has_move);
  EXPECT_EQ(square_name(hint.move.from_col, hint.move.from_row), "d3");
  CoachPosition after = WhiteSearch::after(position_of_layer(*h.layers, *h.records, 0), hint.move);
  EXPECT_FALSE(square_attacked(after.board, Side::computer, hint.move.to_col, hint.move.to_row));
}

// Only moves the game's legality rule lets the user play are hinted: a
// pinned queen may not take the queen beside it, and a king may not castle
// through a square a black piece reaches.
TEST(Hint, NeverProposesAMoveTheGameRefuses) {
  const History h = from_fen("4r1k1/8/8/8/8/q7/4Q3/R3K2R w KQ - 0 1");
  Coach coach;
  const auto allowed = coach.allowed_moves(*h.layers, *h.records, 0);
  const auto has = [&](const char* text) {
    for (const CoachMove& m : allowed)
      if (squares(m) == text) return true;
    return false;
  };
  EXPECT_TRUE(has("e2-e8"));
  EXPECT_FALSE(has("e2-a6"));  // pinned along the e-file
  EXPECT_TRUE(has("e1-g1"));
  const Hint hint = coach.hint_at(*h.layers, *h.records, 0);
  EXPECT_TRUE(has(squares(hint.move).c_str()));
}

TEST(Hint, WhiteWithoutAnAllowedMoveHasNone) {
  // Stalemate: the game counts it as lost, and there is nothing to hint.
  const History h = from_fen("8/8/8/8/8/1q6/2k5/K7 w - - 0 1");
  Coach coach;
  EXPECT_FALSE(coach.hint_at(*h.layers, *h.records, 0).has_move);
}

// A short game: a good first move, a pawn left to be taken (a mistake) and
// the queen put where a bishop takes it (a blunder).
TEST(Review, GradesEachUserMove) {
  auto s = played::new_game();
  History h;
  const auto keep = [&] {
    (*h.layers)[static_cast<std::size_t>(s->ply)] = s->main_board;
    PlyRecord& r = (*h.records)[static_cast<std::size_t>(s->ply)];
    r.user_castle1 = s->user_castle[1];
    r.user_castle2 = s->user_castle[2];
    r.comp_castle1 = s->comp_castle[1];
    r.comp_castle2 = s->comp_castle[2];
  };
  keep();
  const char* moves[] = {"e2e4", "d7d5", "a2a3", "d5e4", "d1g4"};
  for (int i = 0; i < 5; ++i) {
    if (i % 2 == 0) ASSERT_TRUE(played::play_user_move(*s, moves[i])) << moves[i];
    else played::play_computer_move(*s, moves[i]);
    keep();
  }
  Coach coach;
  int calls = 0;
  const auto reviewed = coach.review(*h.layers, *h.records, s->ply, [&](int done, int total) {
    ++calls;
    EXPECT_EQ(total, 3);
    EXPECT_EQ(done, calls);
  });
  ASSERT_EQ(reviewed.size(), 3u);
  EXPECT_EQ(reviewed[0].ply, 1);
  EXPECT_EQ(reviewed[0].played_english, "e4");
  EXPECT_EQ(reviewed[0].mark, "-");
  EXPECT_FALSE(reviewed[0].better_exists);
  EXPECT_EQ(reviewed[1].ply, 3);
  EXPECT_EQ(reviewed[1].mark, "?");
  EXPECT_EQ(reviewed[1].best_english, "exd5");
  EXPECT_EQ(reviewed[2].ply, 5);
  EXPECT_EQ(reviewed[2].played_english, "Qg4");
  EXPECT_EQ(reviewed[2].mark, "??");
  EXPECT_LT(reviewed[2].score_after, -500);
}

TEST(Review, MarksFollowTheLossAndTheMates) {
  struct Case {
    int best, played;
    const char* mark;
  };
  const Case cases[] = {
      {30, 10, "-"},       {60, 0, "?!"},   {100, -10, "?"},    {0, -300, "??"},
      {mate_score - 3, 900, "??"},  // a mate missed
      {0, -(mate_score - 4), "??"},  // a mate allowed
      {mate_score - 3, mate_score - 5, "-"},  // a slower mate is still a mate
  };
  for (const Case& c : cases) EXPECT_EQ(mark_for(c.best, c.played), c.mark) << c.best << " " << c.played;
}

TEST(Review, CancelStopsBeforeTheFirstMove) {
  auto s = played::new_game();
  History h;
  (*h.layers)[0] = s->main_board;
  ASSERT_TRUE(played::play_user_move(*s, "e2e4"));
  (*h.layers)[1] = s->main_board;
  std::atomic<bool> cancel{true};
  Coach coach;
  EXPECT_TRUE(coach.review(*h.layers, *h.records, 1, {}, &cancel).empty());
}

}  // namespace
}  // namespace zelvo::coach
