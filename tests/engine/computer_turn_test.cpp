// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/computer_turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/evaluate.h"
#include "played_games.h"
#include "positions.h"
#include "rules/legality.h"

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

// The user has just moved; the computer mates at once, at every level,
// where the 2-ply search cannot see the mate and the deeper ones may put a
// pawn taken first above it.
TEST(MateInOne, PlayedWithoutASearchAtEveryLevel) {
  struct Case {
    const char* name;
    Diagram rows;
    const char* move;
  };
  const Case cases[] = {
      {"Qa7 after h2-h3", {"........", ".......q", "........", "........", "........", ".......P", "..k.....",
                           "K......."}, "h7-a7"},
      {"Rb1 after a2-a3", {"......k.", "........", "........", "........", "........", "Pr......", ".....PPP",
                           "......K."}, "b3-b1"},
      {"Qa5 after h2-h3", {"K.......", "..k.....", "........", ".......q", "........", ".......P", "........",
                           "........"}, "h5-a5"},
  };
  for (const auto& c : cases)
    for (const std::int16_t depth : {0, 1, 2}) {
      SCOPED_TRACE(std::string(c.name) + ", level " + std::to_string(depth));
      TurnFixture t(c.rows, 41, depth);
      const BoardArray before = t.s->main_board;
      const TurnResult& r = t.run();
      EXPECT_EQ(test::move_between(before, t.s->main_board), c.move);
      EXPECT_TRUE(r.played && r.gave_check && r.user_mated);
      EXPECT_FALSE(r.fallback);
      EXPECT_EQ(t.s->game_state, 9);
      EXPECT_EQ(r.score, 30000);
      // Only the candidates themselves were visited: no search ran.
      EXPECT_EQ(r.visits, static_cast<std::uint64_t>(t.ss.root_count));
      // Started, counted, finished: no candidate was taken up.
      EXPECT_EQ(stages(t.progress), (std::vector<Stage>{Stage::started, Stage::candidates_counted, Stage::finished}));
      EXPECT_EQ(t.progress.size(), 3u);
    }
}

// Rd1 would mate, but it opens the eighth rank to the user's rook on h8.
TEST(MateInOne, NotWhenTheUserCouldThenTakeTheKing) {
  TurnFixture t({"k..r...R", "........", "........", "........", "........", "........", ".....PPP", "......K."},
                41, 1);
  const TurnResult& r = t.run();
  EXPECT_NE(at(t.s->main_board, "d1"), piece::comp_rook);
  EXPECT_FALSE(r.user_mated);
  EXPECT_NE(r.score, 30000);
  EXPECT_NE(t.s->game_state, 9);
}

// b4-b3 leaves the lone king on a1 without a move and without check. The
// user loses, though the acceptance tests would refuse a boxed-in king.
TEST(MateInOne, AStalemateWins) {
  for (const std::int16_t depth : {0, 1, 2}) {
    SCOPED_TRACE("level " + std::to_string(depth));
    TurnFixture t({"........", "........", "........", "........", ".p......", "........", "..k.....", "K......."},
                  41, depth);
    const BoardArray before = t.s->main_board;
    const TurnResult& r = t.run();
    EXPECT_EQ(test::move_between(before, t.s->main_board), "b4-b3");
    EXPECT_TRUE(r.played && r.user_mated);
    EXPECT_FALSE(r.gave_check);
    EXPECT_EQ(t.s->game_state, 9);
    EXPECT_EQ(r.score, 30000);
  }
}

// Of several candidates that mate, the first in the list is taken, and
// trying them leaves the turn's boards and king squares as they were.
TEST(MateInOne, FirstMateInTheSortedOrder) {
  // Ra1 and Rb1 both mate; Kh7 does not.
  auto s = game_at({"rr.....k", "........", "........", "........", "........", "........", ".....PPP", "......K."},
                   41);
  const auto after = [&](std::string_view from, std::string_view to) {
    BoardArray b = s->main_board;
    at(b, to) = at(b, from);
    at(b, from) = piece::empty;
    StoredPosition p;
    store_position(p, b);
    return p;
  };
  const StoredPosition quiet_move = after("h8", "h7"), ra1 = after("a8", "a1"), rb1 = after("b8", "b1");
  struct Case {
    std::vector<StoredPosition> order;
    int expected;
  };
  const Case cases[] = {
      {{quiet_move, ra1, rb1}, 2}, {{quiet_move, rb1, ra1}, 2}, {{rb1, quiet_move, ra1}, 1}, {{quiet_move}, 0}, {{}, 0}};
  for (const auto& c : cases) {
    SearchState ss;
    prepare_search(*s, ss);
    ss.root_count = static_cast<int>(c.order.size());
    for (int k = 1; k <= ss.root_count; ++k) ss.root_positions[k] = c.order[k - 1];
    const BoardState before = *s;
    EXPECT_EQ(find_mating_candidate(*s, ss), c.expected);
    EXPECT_EQ(s->work_board, before.work_board);
    EXPECT_EQ(s->target_mask, before.target_mask);
    EXPECT_EQ(std::memcmp(&s->kings, &before.kings, sizeof(KingSquares)), 0);
    EXPECT_EQ(s->game_state, before.game_state);
    EXPECT_EQ(ss.visits, 0u);
  }
  // The whole turn plays the first of the two in its own sorted order.
  TurnFixture t({"rr.....k", "........", "........", "........", "........", "........", ".....PPP", "......K."},
                41, 2);
  const TurnResult& r = t.run();
  ASSERT_TRUE(r.user_mated);
  const BoardArray played = t.s->main_board;
  BoardArray first_mate = played;
  for (int k = 1; k <= t.ss.root_count; ++k) {
    BoardArray b = played;
    load_position(b, t.ss.root_positions[k]);
    if (b(1, 1) == piece::comp_rook || b(1, 2) == piece::comp_rook) {
      first_mate = b;
      EXPECT_EQ(t.ss.best_index, k);
      break;
    }
  }
  EXPECT_EQ(played, first_mate);
}

// The user's king alone against a queen or a rook. The defence runs to the
// middle: each time to the legal square farthest from the edges (ties: the
// first in the king's order of steps), or, seeded, to a random legal square.
enum class Defence { centre, random };

// The number of computer moves until the user is mated, or 0 if he is not
// within `limit`.
int moves_to_mate(const Diagram& start, std::int16_t depth, Defence defence, int limit) {
  auto s = game_at(start, 40);
  s->user_castle = {false, false, false};
  s->comp_castle = {false, false, false};
  SearchState ss;
  ss.level = static_cast<Level>(depth);
  std::mt19937 rng(7);
  for (int move = 1; move <= limit; ++move) {
    locate_kings(*s, s->main_board);
    const int kc = static_cast<int>(s->kings.user_col), kr = static_cast<int>(s->kings.user_row);
    std::vector<std::string> legal;
    int best = -1;
    std::string centre_step;
    for (const auto& d : {std::pair{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
      const int tc = kc + d.first, tr = kr + d.second;
      if (tc < 1 || tc > 8 || tr < 1 || tr > 8 || s->main_board(tr, tc) < 0) continue;
      BoardArray trial = s->main_board;
      move_piece(trial, kc, kr, tc, tr);
      if (user_in_check(*s, trial)) continue;
      const std::string step = played::square_text(kc, kr) + played::square_text(tc, tr);
      legal.push_back(step);
      const int inside = std::min(tc - 1, 8 - tc) + std::min(tr - 1, 8 - tr);
      if (inside > best) best = inside, centre_step = step;
    }
    if (legal.empty()) return 0;  // the computer should have won already
    const std::string step = defence == Defence::centre ? centre_step : legal[rng() % legal.size()];
    if (!played::play_user_move(*s, step)) return 0;
    const TurnResult r = computer_move(*s, ss);
    if (!r.played) return 0;
    played::record_ply(*s);
    if (r.user_mated) return move;
  }
  return 0;
}

struct LoneKingStart {
  const char* name;
  Diagram rows;  // with 'x' for the queen or rook
};

const LoneKingStart lone_king_starts[] = {
    {"kings in opposite corners", {".......k", "......x.", "........", "........", "........", "........", "........",
                                   "K......."}},
    {"user king in the middle", {"k.......", "........", "........", "...K....", "........", "........", "........",
                                 ".......x"}},
    {"computer king in the far corner", {"........", "........", "........", "....K...", "........", "........",
                                         "x.......", "k......."}},
    {"user king in the computer's corner", {".......K", "........", "........", "........", "........", "........",
                                            ".x......", "k......."}},
    {"kings face to face", {"....k...", "........", "....K...", "........", "........", "........", "........",
                            "x......."}},
};

Diagram with_piece(const LoneKingStart& start, char piece, std::array<std::string, 8>& rows) {
  Diagram d;
  for (int i = 0; i < 8; ++i) {
    rows[i] = std::string(start.rows[i]);
    for (char& ch : rows[i])
      if (ch == 'x') ch = piece;
    d[i] = rows[i];
  }
  return d;
}

TEST(LoneKing, IsMatedWithinFiftyMoves) {
  struct Piece {
    char code;
    std::vector<std::int16_t> levels;
  };
  for (const Piece& p : {Piece{'q', {0, 1, 2}}, Piece{'r', {1, 2}}})
    for (const auto& start : lone_king_starts)
      for (const std::int16_t depth : p.levels)
        for (const Defence defence : {Defence::centre, Defence::random}) {
          std::array<std::string, 8> rows;
          const Diagram d = with_piece(start, p.code, rows);
          const int moves = moves_to_mate(d, depth, defence, 50);
          const std::string name = std::string(p.code == 'q' ? "queen" : "rook") + ", " + start.name + ", level " +
                                   std::to_string(depth) + (defence == Defence::centre ? ", to the centre" : ", random");
          EXPECT_GT(moves, 0) << name;
          std::printf("[ lone king ] %s: mate in %d computer moves\n", name.c_str(), moves);
        }
}

// The mode is only for the lone king: one more user piece, or no queen and
// no rook, and the scores are the plain ones.
TEST(LoneKing, OnlyForALoneKingAgainstAQueenOrRook) {
  struct Case {
    Diagram rows;
    bool lone;
  };
  const Case cases[] = {
      {{"k.......", "........", "........", "...K....", "........", "........", "........", ".......q"}, true},
      {{"k.......", "........", "........", "...K....", "........", "........", "pppp....", ".......r"}, true},
      {{"k.......", "........", "........", "...K....", "........", "........", "...P....", ".......q"}, false},
      {{"k.......", "........", "........", "...K....", "........", "........", "........", "......bn"}, false},
      {{"k.......", "........", "........", "...K....", "........", "........", "........", "...R...q"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lone_king_ending(board_of(c.rows)), c.lone);
    TurnFixture t(c.rows, 41, 1);
    prepare_search(*t.s, t.ss);
    EXPECT_EQ(t.ss.lone_king, c.lone);
  }
}

// Less room, nearer the corner and nearer the computer's king is better,
// and no change of them is worth a rook.
TEST(LoneKing, TermsDriveTheKingToTheCorner) {
  // Middle, edge, corner, with the computer's king as far in each.
  EXPECT_LT(lone_king_place_terms(4, 4, 8, 8), lone_king_place_terms(1, 4, 5, 8));
  EXPECT_LT(lone_king_place_terms(1, 4, 5, 8), lone_king_place_terms(1, 1, 5, 5));
  // The computer's king nearer.
  EXPECT_LT(lone_king_place_terms(1, 1, 5, 5), lone_king_place_terms(1, 1, 3, 3));
  // A rook cutting the king off on the e-file leaves it less room.
  const BoardArray open = board_of({"k.......", "........", "........", "........", "...K....", "........",
                                    "........", "........"});
  const BoardArray cut = board_of({"k...r...", "........", "........", "........", "...K....", "........",
                                   "........", "........"});
  EXPECT_LT(lone_king_room_terms(open, 4, 4), lone_king_room_terms(cut, 4, 4));
  EXPECT_EQ(lone_king_terms(cut), lone_king_room_terms(cut, 4, 4) + lone_king_place_terms(4, 4, 1, 8));
  EXPECT_EQ(lone_king_terms(board_of({"k.......", "........", "........", "........", "........", "........",
                                      "........", "........"})),
            0);
  // Every placement of the two kings and a rook: the spread stays below the rook.
  double low = 1e9, high = -1e9;
  for (int u = 0; u < 64; ++u)
    for (int k = 0; k < 64; ++k)
      for (int x = 0; x < 64; x += 3) {
        if (u == k || u == x || k == x) continue;
        BoardArray b = board_of({"........", "........", "........", "........", "........", "........", "........",
                                 "........"});
        b(u / 8 + 1, u % 8 + 1) = piece::user_king;
        b(k / 8 + 1, k % 8 + 1) = piece::comp_king;
        b(x / 8 + 1, x % 8 + 1) = piece::comp_rook;
        low = std::min(low, lone_king_terms(b));
        high = std::max(high, lone_king_terms(b));
      }
  EXPECT_LT(high - low, piece::comp_rook);
}

}  // namespace
}  // namespace zelvo
