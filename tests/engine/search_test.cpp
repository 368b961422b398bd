// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/computer_turn.h"
#include "engine/evaluate.h"
#include "positions.h"
#include "rules/movegen.h"

namespace zelvo {
namespace {

using test::at;
using test::board_of;
using test::Diagram;
using test::game_at;
using test::TurnFixture;

// The root candidates of the live position, as the turn generates them.
void generate_candidates(BoardState& s, SearchState& ss) {
  // Copies the live board into the working board and clears the count first, so the scan starts
  // from the live position and stores candidates from slot 1; every loop below reads slots 1 to
  // root_count.
  copy_board(s.work_board, s.main_board);
  ss.root_count = 0;
  scan_root_candidates(s, ss);
}

// Every cell starts as piece::frame, so any cell load_position leaves untouched still reads as
// frame, and the whole board can be compared with EXPECT_EQ against a board built some other way.
BoardArray slot_board(const StoredPosition& slot) {
  BoardArray b;
  b.cells.fill(piece::frame);
  load_position(b, slot);
  return b;
}

// Which castling, if any, add_comp_castling is expected to append as the one extra candidate.
enum class Castle { none, kingside, queenside };

struct CastlingCase {
  const char* name;
  Diagram rows;
  // This right and the next go into the second and third members of comp_castle; the first member
  // is always set false here.
  bool kingside_right;
  bool queenside_right;
  Castle expected;
};

// The cases show the order of preference: with both sides free only kingside is added; a blocked
// or lost kingside lets queenside through; a user piece reaching f8 stops both, while one reaching
// b8 stops nothing and one reaching d8 stops queenside.
TEST(AddCompCastling, OneCandidateAtMostAndOnlyAKingsideReachStopsBoth) {
  // Rows run from rank 8 down to rank 1; lowercase pieces are the computer's, since the computer's
  // king and rooks stand on e8, a8 and h8.
  const CastlingCase cases[] = {
      {"both free", {"r...k..r", "........", "........", "........", "........", "........", "........", "....K..."},
       true, true, Castle::kingside},
      {"user reaches f8",
       {"r...k..r", "........", "........", "........", "........", "........", "........", "....KR.."},
       true, true, Castle::none},
      {"kingside blocked",
       {"r...kb.r", "........", "........", "........", "........", "........", "........", "....K..."},
       true, true, Castle::queenside},
      {"kingside right lost",
       {"r...k..r", "........", "........", "........", "........", "........", "........", "....K..."},
       false, true, Castle::queenside},
      {"user reaches b8 only",
       {"r...kb.r", "........", "........", "........", "........", "........", "........", ".R..K..."},
       true, true, Castle::queenside},
      {"user reaches d8",
       {"r...kb.r", "........", "........", "........", "........", "........", "........", "...RK..."},
       true, true, Castle::none},
      {"b8 occupied", {"rn..kb.r", "........", "........", "........", "........", "........", "........", "....K..."},
       true, true, Castle::none},
      {"no rights", {"r...k..r", "........", "........", "........", "........", "........", "........", "....K..."},
       false, false, Castle::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = game_at(c.rows, 21);
    s->comp_castle = {false, c.kingside_right, c.queenside_right};
    SearchState ss;
    generate_candidates(*s, ss);
    // Counted before castling, so castling's addition shows as exactly one more candidate, or
    // none.
    const int ordinary = ss.root_count;
    add_comp_castling(*s, ss);
    // Adding castling must leave the working board equal to the live board it started from.
    EXPECT_EQ(s->work_board, s->main_board);
    if (c.expected == Castle::none) {
      EXPECT_EQ(ss.root_count, ordinary);
      continue;
    }
    // ASSERT rather than EXPECT, because the slot read below is only the castling candidate when
    // exactly one was added.
    ASSERT_EQ(ss.root_count, ordinary + 1);
    // Builds the expected board by hand: for kingside the king goes e8 to g8 and the rook h8 to
    // f8; for queenside, e8 to c8 and a8 to d8.
    BoardArray castled = s->main_board;
    if (c.expected == Castle::kingside) {
      at(castled, "e8") = 0, at(castled, "h8") = 0;
      at(castled, "g8") = piece::comp_king, at(castled, "f8") = piece::comp_rook;
    } else {
      at(castled, "e8") = 0, at(castled, "a8") = 0;
      at(castled, "c8") = piece::comp_king, at(castled, "d8") = piece::comp_rook;
    }
    // The castling candidate is appended after the ordinary moves, so it sits in the last slot,
    // root_count.
    EXPECT_EQ(slot_board(ss.root_positions[ss.root_count]), castled);
  }
}

// The exchange sort is not stable, and the search's choice between equal
// values follows it: with values (a, a', b), b > a = a', it gives b, a', a.
TEST(SortPositions, ExchangeOrderDecidesBetweenEqualValues) {
  auto s = game_at(test::start_diagram, 21);
  s->game_state = 9;  // material only, so the values are plain to see
  // a and a2 differ only in the pawn's file, so with material-only values they score the same;
  // high adds a knight and low has no pawn, so they score above and below both.
  const BoardArray a = board_of({"....k...", "........", "p.......", "........", "........", "........",
                                 "........", "....K..."});
  const BoardArray a2 = board_of({"....k...", "........", ".p......", "........", "........", "........",
                                  "........", "....K..."});
  const BoardArray high = board_of({"....k...", "........", "..n.....", "........", "........", "........",
                                    "........", "....K..."});
  const BoardArray low = board_of({"....k...", "........", "........", "........", "........", "........",
                                   "........", "....K..."});
  // Slots 1 to 3 are filled in the order a, a2, high, so only the sort's swaps can put a2 before
  // a.
  SearchState ss;
  store_position(ss.root_positions[1], a);
  store_position(ss.root_positions[2], a2);
  store_position(ss.root_positions[3], high);
  ss.root_count = 3;
  sort_root_positions(*s, ss);
  // Highest first: high moves to the front and a, a2 end up reversed, the order the comment above
  // the test spells out.
  EXPECT_EQ(slot_board(ss.root_positions[1]), high);
  EXPECT_EQ(slot_board(ss.root_positions[2]), a2);
  EXPECT_EQ(slot_board(ss.root_positions[3]), a);

  // The replies go lowest first, by the same exchanges.
  store_position(ss.reply_positions[1], a);
  store_position(ss.reply_positions[2], a2);
  store_position(ss.reply_positions[3], low);
  ss.reply_count = 3;
  sort_reply_positions(*s, ss);
  // Here low comes first and a2 again precedes a.
  EXPECT_EQ(slot_board(ss.reply_positions[1]), low);
  EXPECT_EQ(slot_board(ss.reply_positions[2]), a2);
  EXPECT_EQ(slot_board(ss.reply_positions[3]), a);
}

// The computer's pawn on c2 can step to c1 and the user's pawn on g7 to g8; each stored move must
// hold a queen there, never a pawn.
TEST(Search, StoredMovesPromoteToQueens) {
  auto s = game_at({"....k...", "......P.", "........", "........", "........", "........", "..p.....",
                    "....K..."},
                   21);
  SearchState ss;
  generate_candidates(*s, ss);
  bool queen_on_c1 = false;
  for (int k = 1; k <= ss.root_count; ++k) {
    const BoardArray b = slot_board(ss.root_positions[k]);
    // No candidate may leave a computer pawn on its last rank.
    EXPECT_NE(at(b, "c1"), piece::comp_pawn);
    queen_on_c1 |= at(b, "c1") == piece::comp_queen;
  }
  EXPECT_TRUE(queen_on_c1);

  // The user's replies, stored while a candidate is searched.
  SearchState replies;
  // The only root candidate is the unchanged live board, so the replies read back are the user's
  // moves from this very position, g7-g8 among them; the working board is set up first as in
  // generate_candidates.
  replies.level = Level::very_easy;
  copy_board(s->work_board, s->main_board);
  store_position(replies.root_positions[1], s->main_board);
  replies.root_count = 1;
  search_root(*s, replies, {});
  bool queen_on_g8 = false;
  for (int k = 1; k <= replies.reply_count; ++k) {
    const BoardArray b = slot_board(replies.reply_positions[k]);
    EXPECT_NE(at(b, "g8"), piece::user_pawn);
    queen_on_g8 |= at(b, "g8") == piece::user_queen;
  }
  EXPECT_TRUE(queen_on_g8);
}

// A pawn that can only queen at the last computer or user ply of the search
// shows in best_score by the queen's 90 instead of the pawn's 10.
TEST(Search, PromotionAtEveryDepth) {
  struct Case {
    std::int16_t depth;
    Diagram rows;
    double best;
  };
  // The computer cases expect 5090 and the user cases 4910, 90 above and 90 below 5000; each
  // depth-2 case starts the pawn one rank further back than the depth-1 case.
  const Case cases[] = {
      {1, {"k.......", "........", "........", ".......K", "........", "..p.....", "........", "........"}, 5090},
      {2, {"k.......", "........", "........", ".......K", "..p.....", "........", "........", "........"}, 5090},
      {1, {"........", "........", "...P....", "........", "........", ".......K", "........", "k......."}, 4910},
      {2, {"........", "........", "........", "...P....", "........", ".......K", "........", "k......."}, 4910},
  };
  for (const auto& c : cases) {
    // Ply 41 and the case's depth go to the fixture; run plays one whole computer turn.
    TurnFixture t(c.rows, 41, c.depth);
    t.run();
    EXPECT_EQ(t.ss.best_score, c.best) << "depth " << c.depth;
  }
}

// Set-up mode can build positions with more than 200 moves for one side;
// the lists then grow and keep every move in generation order.
constexpr Diagram many_computer_moves = {"...q....", ".q....q.", "....q...", "..q....r",
                                         "q....q..", "...q....", ".q....rP", ".k.bbnnK"};
constexpr Diagram many_user_moves = {"...Q....", ".Q....Q.", "....Q...", "..Q....R",
                                     "Q....Q..", "...Q....", ".Q....Rp", ".K.BBNNk"};

// The expected list follows the order the candidate scan must keep: ranks 8 down to 1, files a to
// h within each rank, and each piece's moves in piece_moves order.
TEST(Search, MoreThanTwoHundredMovesAreAllKept) {
  auto s = game_at(many_computer_moves, 41);
  SearchState ss;
  generate_candidates(*s, ss);
  std::vector<BoardArray> expected;
  for (int r = 8; r >= 1; --r)
    for (int c = 1; c <= 8; ++c)
      piece_moves<Side::computer>(s->work_board, c, r, [&](int tc, int tr, int fc, int fr) {
        BoardArray b = s->work_board;
        move_piece(b, fc, fr, tc, tr);
        expected.push_back(b);
      });
  ASSERT_GT(expected.size(), 200u);
  // Equal counts prove no move past the 200th was dropped.
  ASSERT_EQ(ss.root_count, static_cast<int>(expected.size()));
  // Slots start at 1, so slot k holds the (k-1)th expected board.
  for (int k = 1; k <= ss.root_count; ++k) EXPECT_EQ(slot_board(ss.root_positions[k]), expected[k - 1]) << k;

  // Whole turns over such lists. With the user's many queens every move
  // loses the computer's king, so that turn ends in the user's win.
  struct Turn {
    Diagram rows;
    bool played;
  };
  // played is true when the computer has the many queens and false when the user has them.
  for (const auto& [rows, played] : {Turn{many_computer_moves, true}, Turn{many_user_moves, false}}) {
    TurnFixture t(rows, 41, 1);
    const BoardArray before = t.s->main_board;
    t.run();
    // Slots are used from 1, so a list longer than 201 entries holds more than 200 positions.
    EXPECT_GT(std::max(t.ss.root_positions.size(), t.ss.reply_positions.size()), 201u);
    EXPECT_EQ(t.result.played, played);
    // move_between gives "none" when the two boards show no move, so a move must appear exactly
    // when the turn reports one played.
    EXPECT_EQ(test::move_between(before, t.s->main_board) != "none", played);
    EXPECT_TRUE(frame_intact(t.s->main_board));
    EXPECT_TRUE(frame_intact(t.s->work_board));
  }
}

// The search's result for fixed positions, pinned: the move, its value and
// the number of visitor calls. The same turn run twice on one SearchState,
// and on a fresh one, gives the very same.
TEST(Search, PinnedAndRepeatable) {
  // visits counts the visitor calls of one turn; all three expected fields are pinned values,
  // taken as they stand.
  struct Case {
    const char* name;
    Diagram rows;
    int ply;
    std::int16_t depth;
    const char* move;
    double best;
    std::uint64_t visits;
  };
  const Case cases[] = {
      {"after e2-e4, Kolay",
       {"rnbqkbnr", "pppppppp", "........", "........", "....P...", "........", "PPPP.PPP", "RNBQKBNR"}, 1, 1,
       "e7-e5", 4990, 11644},
      {"after e2-e4, Zor",
       {"rnbqkbnr", "pppppppp", "........", "........", "....P...", "........", "PPPP.PPP", "RNBQKBNR"}, 1, 2,
       "e7-e5", 4990, 535809},
      {"middle game, Kolay",
       {"r.bq.rk.", "pp...ppp", "..np.n..", "..b.p...", "..B.P...", "..NP.N..", "PPP..PPP", "R.BQ.RK."}, 15, 1,
       "c8-g4", 4988, 58946},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TurnFixture t(c.rows, c.ply, c.depth);
    const BoardArray before = t.s->main_board;
    t.run();
    // The results are read before the same SearchState is used again below.
    const std::uint64_t visits = t.ss.visits;
    const std::string move = test::move_between(before, t.s->main_board);
    const double best = t.ss.best_score;
    const BoardArray after = t.s->main_board;
    EXPECT_EQ(move, c.move);
    EXPECT_EQ(best, c.best);
    EXPECT_EQ(visits, c.visits);

    // Again on the same search state, from the same position.
    auto again = game_at(c.rows, c.ply);
    // A second turn on t.ss: the board and best_score come out the same, while visits keeps adding
    // up, so a turn does not reset it.
    computer_move(*again, t.ss);
    EXPECT_EQ(again->main_board, after);
    EXPECT_EQ(t.ss.best_score, best);
    EXPECT_EQ(t.ss.visits, 2 * visits);

    // And on a fresh one.
    TurnFixture fresh(c.rows, c.ply, c.depth);
    fresh.run();
    EXPECT_EQ(fresh.s->main_board, after);
    EXPECT_EQ(fresh.ss.visits, visits);
  }
}

// With the user's king and rooks on their first rank, a one-ply search still chooses kingside
// castling; all four squares are checked, so the rook must move too.
TEST(Search, CastlesInOnePly) {
  TurnFixture t({"r...k..r", "ppp..ppp", "........", "........", "........", "........", "PPP..PPP",
                 "R...K..R"},
                21, 1);
  t.run();
  EXPECT_EQ(at(t.s->main_board, "g8"), piece::comp_king);
  EXPECT_EQ(at(t.s->main_board, "f8"), piece::comp_rook);
  EXPECT_EQ(at(t.s->main_board, "e8"), piece::empty);
  EXPECT_EQ(at(t.s->main_board, "h8"), piece::empty);
}

}  // namespace
}  // namespace zelvo
