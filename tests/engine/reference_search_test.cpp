// SPDX-License-Identifier: GPL-3.0-or-later
// The search against a second, deliberately plain implementation written
// straight from the algorithm: whole boards in the lists, the material
// added up cell by cell at every end position, every step spelled out.
// Both must agree on every candidate order, value, choice and visitor call
// in positions from many random games, so no shortcut of the real search
// can change what the computer plays.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/acceptance.h"
#include "engine/computer_turn.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "rules/legality.h"
#include "rules/movegen.h"

namespace zelvo {
namespace {

// The evaluation as written, every fraction worked out where it is used.
double plain_evaluate(const BoardArray& b, std::int16_t g, const KingSquares& k) {
  // Euclidean distance from a possibly fractional point (x, y) to cell (c, r); doubles allow half
  // squares such as the 4.5 below.
  const auto dist = [](double x, double y, int c, int r) { return std::sqrt(std::pow(x - c, 2) + std::pow(y - r, 2)); };
  double score = 0;
  // Cells are summed row 1 first, column by column; the real evaluation must match bit for bit, so
  // this order of additions is part of the contract.
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      const int p = b(r, c);
      // Every code is added as it stands, so the score starts as the material sum; an empty cell
      // adds 0.
      score += p;
      if (g < 5) {
        // Before phase 5, a computer pawn (10) still on rows 1 to 4 cancels its own 10.
        if (p == 10 && r < 5) score -= 10;
      } else if (g == 5) {
        // A user king on e1 (5,1) lies sqrt(0.25 + 49) ≈ 7.018 from (4.5, 8), so it subtracts
        // 1/8.018 ≈ 0.1247.
        if (p < 0) score -= 1 / (dist(4.5, 8, c, r) + 1);
        if (p == 30) score += 1 / (std::abs(3.5 - r) + 1);
        if (p == 32) score += 1 / (std::abs(3.5 - r) + 1);
        // A 30 or a 32 also passes p > 10, so it earns the row term twice; on row 6 each copy is
        // 1/3.5 ≈ 0.2857.
        if (p > 10) score += 1 / (std::abs(3.5 - r) + 1);
        // The computer king gains half its row, 4 on row 8.
        if (p == 15000) score += r / 2.0;
        if (p == 10 && r == 7) score += .5;
        if (p == 10 && r < 7) {
          if (r < 5) score -= 3;
          // The diagonal cells one row up may be the frame at the edge columns; board_of frames
          // every board, so the read stays inside the array.
          if (b(r + 1, c - 1) == 10) score += .5;
          if (b(r + 1, c + 1) == 10) score += .5;
        }
      } else if (g == 6) {
        // Phase 6 measures from the stored king squares, not from the board.
        if (p < 0) score -= 1 / (dist(k.comp_col, k.comp_row, c, r) + 1);
        if (p == 10) {
          // A pawn on row 4 gains 3/4.
          score += 3.0 / r;
          if (b(r + 1, c + 1) == 10) score += .5;
          if (b(r + 1, c - 1) == 10) score += .5;
        }
        if (p > 10 && p < 100) score += 1 / (dist(k.user_col, k.user_row, c, r) + 1);
      } else if (g == 7) {
        // The user king (-10000) is left out of the distance term and gets its own row term below.
        if (p < 0 && p > -10000) score -= 1 / (dist(k.comp_col, k.comp_row, c, r) + 1);
        if (p == 10) {
          score += 15.0 / r;
          // The square straight ahead (r + 1, c) is not among the seven neighbours checked for the
          // computer king.
          for (const auto& [dr, dc] : {std::pair{0, 1}, {0, -1}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}, {-1, 0}})
            if (b(r + dr, c + dc) == 15000) score += 1;
        }
        if (p > 10) score += .5 / (dist(k.user_col, k.user_row, c, r) + 2);
        if (p == 50 && c == k.user_col) score += 10;
        if (p == 50 && r == k.user_row) score += 10;
        if (p == 90 && c == k.user_col) score += 5;
        if (p == 90 && r == k.user_row) score += 5;
        // A user king on row 1 costs 3 × 8 = 24.
        if (p == -10000) score -= 3 * (9 - r);
      }
    }
  // One table entry: phase, row, column, the code required there, and the amount.
  struct Bonus {
    int g, r, c, code;
    double amount;
  };
  static const Bonus bonuses[] = {
      {1, 5, 4, 10, 1},  {1, 5, 5, 10, 1},  {1, 4, 4, -10, .2}, {1, 4, 5, -10, .2}, {2, 6, 4, 10, 1},
      {2, 6, 5, 10, 1},  {2, 6, 6, 30, .9}, {2, 6, 3, 30, .9},  {3, 6, 6, 30, 1.2}, {3, 6, 3, 30, 1},
      {4, 6, 6, 30, 1},  {4, 6, 3, 30, 1.2}, {5, 6, 6, 30, 1},  {5, 6, 3, 30, 1},   {5, 5, 4, 10, 1},
      {5, 5, 5, 10, 1},  {5, 6, 4, 10, 1},  {5, 6, 5, 10, 1},
  };
  for (const auto& x : bonuses) {
    if (x.g != g || b(x.r, x.c) != x.code) continue;
    // d4 and e4 count only with the computer's pawn in front.
    if (x.code == -10 && b(x.r + 1, x.c) != 10) continue;
    score += x.amount;
  }
  if (g >= 1 && g <= 5)
    for (const auto& [r, c] : {std::pair{7, 1}, {7, 2}, {6, 8}, {7, 7}, {7, 6}})
      if (b(r, c) == 10) score += .5;
  // The castling bonuses apply in every phase, including 0 and 9.
  if (b(8, 7) == 15000 && b(8, 6) == 50) score += 5;
  if (b(8, 3) == 15000 && b(8, 4) == 50) score += 4;
  return score;
}

// Mirrors the real search in full boards. Each root move and castling becomes a candidate, sorted
// by evaluation. Every user reply to a candidate is then either evaluated (depth 0) or searched
// with alpha-beta on material through ply 4 (depth 1) or ply 6 (depth 2). The p2_ to p6_ fields
// carry the bounds between the nested plies.
class PlainSearch {
 public:
  // w_ is the state's own work_board, so every trial move edits the state, and expect_same_search
  // compares what is left on it.
  PlainSearch(BoardState& s, int depth) : s_(s), w_(s.work_board), depth_(depth) {}

  // Slot 0 of each list is unused, so candidates count from 1 as the real root_positions do.
  std::vector<BoardArray> root{1}, reply{1};
  // If no candidate is accepted, best_score stays -30000 and best_index 0.
  double best_score = -30000;
  int best_index = 0;
  std::uint64_t visits = 0;

  void run() {
    // Kings and phase are fixed once from the live position before any candidate is built;
    // expect_same_search compares both afterwards.
    locate_kings(s_, s_.main_board);
    update_game_phase(s_, s_.main_board);
    copy_board(w_, s_.main_board);
    // Root moves are generated from row 8 down, left to right; this order decides how equal
    // evaluations end up after the sort.
    for (int r = 8; r >= 1; --r)
      for (int c = 1; c <= 8; ++c)
        if (w_(r, c) > 0)
          piece_moves<Side::computer>(w_, c, r, [&](int tc, int tr, int fc, int fr) {
            ++visits;
            // play undoes the move after storing the board, so w_ is the live position again for
            // the next generated move.
            play<Side::computer>(tc, tr, fc, fr, [&] { root.push_back(w_); });
          });
    // Castling candidates come after all ordinary moves.
    castling();
    sort(root, true);
    const int n = static_cast<int>(root.size()) - 1;
    for (int i = 1; i <= n; ++i) {
      copy_board(w_, root[i]);
      // p2_ is the minimum over this candidate's replies, so it starts above any score.
      p2_ = 30000;
      reply.resize(1);
      // Replies are scanned from row 1 up, and each generated one counts as a visit.
      scan<Side::user>(false, [&](int tc, int tr, int fc, int fr) {
        ++visits;
        play<Side::user>(tc, tr, fc, fr, [&] { reply.push_back(w_); });
      });
      sort(reply, false);
      replies();
      // The comparison is strict, so on a tie the earlier, higher-sorted candidate is kept.
      if (p2_ > best_score) {
        // replies left the last reply on w_, so the candidate is restored before it is tested
        // against history and the king-box rule.
        copy_board(w_, root[i]);
        const bool a = repeats_history(s_, w_);
        const bool b = king_box_test(s_, w_);
        if (!a && !b) {
          best_score = p2_;
          best_index = i;
        }
      }
    }
  }

 private:
  template <Side S, class Work>
  void play(int tc, int tr, int fc, int fr, Work&& work) {
    const Code from = w_(fr, fc), to = w_(tr, tc);
    w_(tr, tc) = from;
    w_(fr, fc) = 0;
    // Row 1 of the target column is checked whatever the target row. The undo below restores only
    // the two move cells, so a pawn already resting on that row stays a queen. The far-row test
    // builds exactly this case.
    if (S == Side::computer && w_(1, tc) == 10) w_(1, tc) = 90;
    if (S == Side::user && w_(8, tc) == -10) w_(8, tc) = -90;
    work();
    w_(fr, fc) = from;
    w_(tr, tc) = to;
  }

  template <Side S, class Visitor>
  void scan(bool downwards, Visitor&& visit) {
    for (int i = 0; i < 8; ++i)
      for (int c = 1; c <= 8; ++c) {
        const int r = downwards ? 8 - i : 1 + i;
        // Only the side's own pieces generate moves: positive codes for the computer, negative for
        // the user.
        if (S == Side::computer ? w_(r, c) > 0 : w_(r, c) < 0) piece_moves<S>(w_, c, r, visit);
        // The cut flag is read only after a square's piece_moves call returns. It is cleared here
        // so that only the scan one level up stops.
        if (cut_) {
          cut_ = false;
          return;
        }
      }
  }

  void castling() {
    // The target mask is the user's attacks on the live board. w_ equals that board here, because
    // every trial move has been undone.
    clear_target_mask(s_);
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c) gen_user_targets(s_, s_.main_board, c, r);
    const BoardArray& m = s_.target_mask;
    if (s_.comp_castle[1]) {
      // An attacked kingside square returns before queenside is examined, and a kingside castle
      // also returns, so at most one castling candidate is added.
      if (m(8, 5) == 1 || m(8, 6) == 1 || m(8, 7) == 1) return;
      if (w_(8, 5) == 15000 && w_(8, 6) == 0 && w_(8, 7) == 0 && w_(8, 8) == 50) {
        BoardArray b = w_;
        b(8, 7) = 15000, b(8, 5) = 0, b(8, 6) = 50, b(8, 8) = 0;
        root.push_back(b);
        return;
      }
    }
    if (s_.comp_castle[2]) {
      if (m(8, 3) == 1 || m(8, 4) == 1 || m(8, 5) == 1) return;
      if (w_(8, 5) == 15000 && w_(8, 4) == 0 && w_(8, 3) == 0 && w_(8, 2) == 0 && w_(8, 1) == 50) {
        BoardArray b = w_;
        b(8, 3) = 15000, b(8, 1) = 0, b(8, 4) = 50, b(8, 2) = 0, b(8, 5) = 0;
        root.push_back(b);
      }
    }
  }

  // Every board is scored first, then pairs are exchanged whenever they are out of order. This is
  // not stable: descending [3,5,4] becomes [5,3,4], then [5,4,3]. The real sort must produce the
  // same order for equal values.
  void sort(std::vector<BoardArray>& list, bool descending) {
    const int n = static_cast<int>(list.size()) - 1;
    std::vector<double> v(n + 1);
    for (int k = 1; k <= n; ++k) {
      copy_board(w_, list[k]);
      v[k] = evaluate(s_, w_);
    }
    for (int i = 1; i <= n - 1; ++i)
      for (int j = i + 1; j <= n; ++j)
        if (descending ? v[i] < v[j] : v[i] > v[j]) {
          std::swap(v[i], v[j]);
          std::swap(list[i], list[j]);
        }
  }

  void replies() {
    for (int k = 1; k < static_cast<int>(reply.size()); ++k) {
      copy_board(w_, reply[k]);
      // At depth 0 the candidate's value is simply its worst reply by evaluation.
      if (depth_ == 0) {
        const double e = evaluate(s_, w_);
        if (e < p2_) p2_ = e;
        continue;
      }
      // p3_ starts at the best score so far, so any ply-3 line that cannot beat it is cut early.
      p3_ = best_score;
      scan<Side::computer>(false, [&](int tc, int tr, int fc, int fr) { ply3(tc, tr, fc, fr); });
      // The comparison uses <=, so an equal value still updates p2_. Once p2_ reaches best_score,
      // this candidate cannot win and the remaining replies are skipped.
      if (p3_ <= p2_) {
        p2_ = p3_;
        if (p2_ <= best_score) break;
      }
    }
  }

  void ply3(int tc, int tr, int fc, int fr) {
    ++visits;
    play<Side::computer>(tc, tr, fc, fr, [&] {
      // p4_ starts at p2_; a ply-4 minimum that climbs to p3_ or above sets the cut flag, which
      // stops the computer scan at ply 3.
      p4_ = p2_;
      scan<Side::user>(true, [&](int a, int b, int c, int d) { ply4(a, b, c, d); });
      // The maximum over the computer's third-ply moves; reaching p2_ cuts the rest of them.
      if (p4_ >= p3_) {
        p3_ = p4_;
        if (p3_ >= p2_) cut_ = true;
      }
    });
  }

  void ply4(int tc, int tr, int fc, int fr) {
    ++visits;
    play<Side::user>(tc, tr, fc, fr, [&] {
      if (depth_ == 2) {
        p5_ = p3_;
        scan<Side::computer>(true, [&](int a, int b, int c, int d) { ply5(a, b, c, d); });
        if (p5_ <= p4_) {
          p4_ = p5_;
          if (p4_ <= p3_) cut_ = true;
        }
      } else {
        // Below the top plies, positions are judged by material_sum alone, not by evaluate.
        const double m = material_sum(w_);
        if (m < p4_) {
          p4_ = m;
          if (p4_ <= p3_) cut_ = true;
        }
      }
    });
  }

  void ply5(int tc, int tr, int fc, int fr) {
    ++visits;
    play<Side::computer>(tc, tr, fc, fr, [&] {
      p6_ = p4_;
      scan<Side::user>(true, [&](int a, int b, int c, int d) { ply6(a, b, c, d); });
      if (p6_ >= p5_) {
        p5_ = p6_;
        if (p5_ >= p4_) cut_ = true;
      }
    });
  }

  void ply6(int tc, int tr, int fc, int fr) {
    ++visits;
    play<Side::user>(tc, tr, fc, fr, [&] {
      const double m = material_sum(w_);
      if (m < p6_) {
        p6_ = m;
        if (p6_ <= p5_) cut_ = true;
      }
    });
  }

  BoardState& s_;
  BoardArray& w_;
  int depth_;
  // Odd plies (computer) maximise and even plies (user) minimise; each starts from its parent's
  // bound.
  double p2_ = 0, p3_ = 0, p4_ = 0, p5_ = 0, p6_ = 0;
  // Set by a ply's update and consumed by the scan one level up.
  bool cut_ = false;
};

// A game of random moves of both sides (no rule beyond the generator's),
// recorded ply by ply; stops early if a king falls.
std::unique_ptr<BoardState> random_game(std::mt19937& rng, int plies) {
  // The state gets no square colours or phase, only what search preparation recomputes.
  auto s = std::make_unique<BoardState>();
  init_position(*s);
  s->user_castle = {false, true, true};
  s->comp_castle = {false, true, true};
  for (int p = 1; p <= plies; ++p) {
    std::vector<std::array<int, 4>> moves;
    // The user moves on odd plies, so an odd number of plies leaves the computer to move.
    const bool user = p % 2 == 1;
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c) {
        auto add = [&](int tc, int tr, int fc, int fr) { moves.push_back({tc, tr, fc, fr}); };
        if (user) piece_moves<Side::user>(s->main_board, c, r, add);
        else piece_moves<Side::computer>(s->main_board, c, r, add);
      }
    // No move for the side to play, or a captured king, gives nullptr, and callers skip that game.
    if (moves.empty()) return nullptr;
    // rng() % size is slightly uneven for large ranges, but the games are fully determined by the
    // seed.
    const auto [tc, tr, fc, fr] = moves[rng() % moves.size()];
    const Code captured = s->main_board(tr, tc);
    if (captured == piece::user_king || captured == piece::comp_king) return nullptr;
    move_piece(s->main_board, fc, fr, tc, tr);
    promote_far_row_pawns(s->main_board);
    s->ply = static_cast<std::int16_t>(p);
    update_castle_rights(*s);
    // Each ply's board is stored in its history layer so that the repetition check sees the game.
    s->board_history[p] = s->main_board;
  }
  return s;
}

void expect_same_search(const BoardState& start, std::int16_t depth) {
  // Each search gets its own copy of the start, so neither sees the other's changes.
  auto plain_state = std::make_unique<BoardState>(start);
  PlainSearch plain(*plain_state, depth);
  plain.run();

  auto s = std::make_unique<BoardState>(start);
  SearchState ss;
  ss.level = static_cast<Level>(depth);
  prepare_search(*s, ss);
  scan_root_candidates(*s, ss);
  add_comp_castling(*s, ss);
  sort_root_positions(*s, ss);
  // The real search runs stage by stage, in the order computer_move uses, with an empty progress
  // callback.
  search_root(*s, ss, {});

  ASSERT_EQ(ss.root_count, static_cast<int>(plain.root.size()) - 1);
  for (int k = 1; k <= ss.root_count; ++k) {
    BoardArray b = s->main_board;
    // Each stored candidate is loaded onto a copy of the live board before it is compared cell for
    // cell.
    load_position(b, ss.root_positions[k]);
    ASSERT_EQ(b, plain.root[k]) << "slot " << k;
  }
  EXPECT_EQ(ss.best_score, plain.best_score);
  // best_index means nothing when no candidate was accepted, so it is compared only otherwise.
  if (plain.best_score > -30000) {
    EXPECT_EQ(ss.best_index, plain.best_index);
  }
  // Visits must match exactly, so every generated move must be counted in the same places.
  EXPECT_EQ(ss.visits, plain.visits);
  EXPECT_EQ(s->kings.user_col, plain_state->kings.user_col);
  EXPECT_EQ(s->kings.comp_row, plain_state->kings.comp_row);
  EXPECT_EQ(s->game_state, plain_state->game_state);
  EXPECT_EQ(s->work_board, plain_state->work_board);
}

TEST(ReferenceSearch, SameChoicesAsThePlainAlgorithm) {
  // A fixed seed makes every game and failure reproducible.
  std::mt19937 rng(20240611);
  int searched = 0;
  for (int game = 0; searched < 40 && game < 400; ++game) {
    const int plies = 1 + 2 * static_cast<int>(rng() % 40);
    auto s = random_game(rng, plies);
    if (!s) continue;
    // searched 4, 14, … use depth 0; 9, 19, … use depth 2; the rest use depth 1.
    const std::int16_t depth = searched % 10 == 9 ? 2 : (searched % 5 == 4 ? 0 : 1);
    SCOPED_TRACE("game " + std::to_string(game) + ", ply " + std::to_string(plies) + ", depth " +
                 std::to_string(depth));
    expect_same_search(*s, depth);
    ++searched;
  }
  EXPECT_EQ(searched, 40);
}

// No position reached by play has a pawn resting on its far row, but the
// algorithm still says what happens with one: a move into its column turns
// it into a queen for good. Both searches must do the same there too.
TEST(ReferenceSearch, SameChoicesWithPawnsRestingOnTheFarRow) {
  std::mt19937 rng(99);
  int searched = 0;
  for (int game = 0; searched < 12 && game < 200; ++game) {
    auto s = random_game(rng, 1 + 2 * static_cast<int>(rng() % 30));
    if (!s) continue;
    for (int c = 1; c <= 8; ++c) {
      // Each empty far-row cell gets, with one chance in three, a pawn of the side whose pawns
      // promote there.
      if (s->main_board(8, c) == piece::empty && rng() % 3 == 0) s->main_board(8, c) = piece::user_pawn;
      if (s->main_board(1, c) == piece::empty && rng() % 3 == 0) s->main_board(1, c) = piece::comp_pawn;
    }
    const std::int16_t depth = searched % 3 == 2 ? 2 : 1;
    SCOPED_TRACE("game " + std::to_string(game) + ", depth " + std::to_string(depth));
    expect_same_search(*s, depth);
    ++searched;
  }
  EXPECT_EQ(searched, 12);
}

}  // namespace
}  // namespace zelvo

namespace zelvo {
namespace {

// The evaluation's tables give the very doubles the written expressions
// give, in every phase and for any king squares.
TEST(ReferenceSearch, EvaluateIsBitForBitThePlainOne) {
  std::mt19937 rng(7);
  int boards = 0;
  for (int game = 0; boards < 60; ++game) {
    auto s = random_game(rng, 1 + 2 * static_cast<int>(rng() % 60));
    if (!s) continue;
    ++boards;
    locate_kings(*s, s->main_board);
    const KingSquares located = s->kings;
    // Whole values 0 to 8 include 0, off the board; halves test fractional squares.
    const KingSquares whole{double(rng() % 9), double(rng() % 9), double(rng() % 9), double(rng() % 9)};
    const KingSquares halves{2.5, 7, 4, 0.5};
    // Phases 8 and 10 are checked as well, and the doubles must be equal, not just close.
    for (const KingSquares& k : {located, whole, halves})
      for (std::int16_t g = 0; g <= 10; ++g)
        ASSERT_EQ(evaluate(s->main_board, g, k), plain_evaluate(s->main_board, g, k))
            << "game " << game << ", game_state " << g;
  }
}

}  // namespace
}  // namespace zelvo

#include "played_games.h"

namespace zelvo {
namespace {

// Positions from games played against another program: both searches agree
// at every level, and the computer's whole "Zor" turn still finds what it
// found when the game was played (the move, best_score and the visitor
// calls of the turn) on every other one.
TEST(ReferenceSearch, PlayedGamesKeepTheirDecisions) {
  const auto games = played::read_games(ZELVO_PLAYED_GAMES);
  ASSERT_FALSE(games.empty());
  SearchState ss;  // one for all turns, as the game keeps one
  ss.threads = 1;
  int turn = 0, lone_king_turns = 0;
  for (std::size_t g = 0; g < games.size(); ++g) {
    // replay calls this before each computer move, with the recorded token of that move.
    const bool replayed = played::replay(games[g], [&](const BoardState& start, const played::ComputerTurn& t) {
      SCOPED_TRACE("game " + std::to_string(g + 1) + ", ply " + std::to_string(start.ply));
      // A lone king is judged by more than the plain search's scores, and
      // mated sooner than these games were (their ends are in
      // LoneKing.IsMatedWithinFiftyMoves).
      if (lone_king_ending(start.main_board)) {
        ++lone_king_turns;
        return;
      }
      // The plain search is slow at 6 plies; every few turns is enough there.
      const std::int16_t depth = turn % 16 == 3 ? 2 : (turn % 4 == 1 ? 0 : 1);
      expect_same_search(start, depth);

      // turn counts only the non-lone-king turns, and every other one reruns the whole hard-level
      // turn.
      if (turn++ % 2 == 0) {
        auto s = std::make_unique<BoardState>(start);
        ss.level = Level::hard;
        // ss accumulates visits across turns, so this turn's count is the difference.
        const std::uint64_t before = ss.visits;
        const TurnResult result = computer_move(*s, ss);
        EXPECT_FALSE(result.fallback);
        EXPECT_EQ(result.visits, t.visits);
        EXPECT_EQ(played::computer_move_between(start.main_board, s->main_board), t.move);
        // The recorded score was written with %.17g, so exact equality is expected.
        EXPECT_EQ(ss.best_score, t.best_score);
        EXPECT_EQ(ss.visits - before, t.visits);
      }
    });
    EXPECT_TRUE(replayed) << "game " << g + 1;
  }
  std::printf("[ played    ] %d turns compared, %d lone-king turns left out\n", turn, lone_king_turns);
}

}  // namespace
}  // namespace zelvo

namespace zelvo {
namespace {

// Everything a whole turn leaves, for comparing two runs of it.
struct TurnTrace {
  std::unique_ptr<BoardState> s;
  SearchState ss;
  TurnResult result;
  std::vector<std::pair<int, int>> progress;  // stage and value, as reported
  std::uint64_t visits = 0;

  // The whole turn runs in the constructor on a copy of start, recording each progress report as a
  // stage and value pair.
  TurnTrace(const BoardState& start, std::int16_t depth, int threads) : s(std::make_unique<BoardState>(start)) {
    ss.level = static_cast<Level>(depth);
    ss.threads = threads;
    result = computer_move(*s, ss, [this](const TurnProgress& p) {
      progress.emplace_back(static_cast<int>(p.stage), p.value);
    });
    visits = ss.visits;
  }
};

void expect_same_turn(const TurnTrace& a, const TurnTrace& b) {
  EXPECT_EQ(a.s->main_board, b.s->main_board);
  EXPECT_EQ(a.s->work_board, b.s->work_board);
  EXPECT_EQ(a.s->target_mask, b.s->target_mask);
  // memcmp compares the bits of the king squares, so it also separates values that == treats as
  // equal, such as 0.0 and -0.0.
  EXPECT_EQ(std::memcmp(&a.s->kings, &b.s->kings, sizeof(KingSquares)), 0);
  EXPECT_EQ(a.s->game_state, b.s->game_state);
  EXPECT_EQ(a.ss.best_score, b.ss.best_score);
  EXPECT_EQ(a.ss.best_index, b.ss.best_index);
  EXPECT_EQ(a.visits, b.visits);
  EXPECT_EQ(a.result.fallback, b.result.fallback);
  EXPECT_EQ(a.result.played, b.result.played);
  EXPECT_EQ(a.result.user_won, b.result.user_won);
  EXPECT_EQ(a.result.gave_check, b.result.gave_check);
  EXPECT_EQ(a.result.user_mated, b.result.user_mated);
  EXPECT_EQ(a.result.visits, b.result.visits);
  EXPECT_EQ(a.progress, b.progress);
  ASSERT_EQ(a.ss.root_count, b.ss.root_count);
  for (int k = 1; k <= a.ss.root_count; ++k) EXPECT_EQ(a.ss.root_positions[k].cells, b.ss.root_positions[k].cells);
  ASSERT_EQ(a.ss.reply_count, b.ss.reply_count);
  for (int k = 1; k <= a.ss.reply_count; ++k) EXPECT_EQ(a.ss.reply_positions[k].cells, b.ss.reply_positions[k].cells);
  // Each ply bound is compared through a pointer to member.
  for (const auto bound : {&SearchState::ply2_score, &SearchState::ply3_score, &SearchState::ply4_score,
                           &SearchState::ply5_score, &SearchState::ply6_score})
    EXPECT_EQ(a.ss.*bound, b.ss.*bound);
  EXPECT_EQ(a.ss.cut_flag, b.ss.cut_flag);
}

// The root candidates on two threads leave exactly what one thread leaves:
// on played positions, and on random ones where the computer may have no
// move that keeps its king (the 2-ply fallback follows).
TEST(ReferenceSearch, TwoThreadsLeaveWhatOneThreadLeaves) {
  std::vector<std::unique_ptr<BoardState>> starts;
  int turn = 0;
  for (const auto& game : played::read_games(ZELVO_PLAYED_GAMES))
    played::replay(game, [&](const BoardState& s, const played::ComputerTurn&) {
      // Every fifth played turn is kept; the random games below add positions that play rarely
      // reaches.
      if (turn++ % 5 == 0) starts.push_back(std::make_unique<BoardState>(s));
    });
  std::mt19937 rng(515);
  for (int game = 0; game < 40; ++game)
    if (auto s = random_game(rng, 1 + 2 * static_cast<int>(rng() % 50))) starts.push_back(std::move(s));
  ASSERT_GT(starts.size(), 100u);

  int fallbacks = 0;
  for (std::size_t k = 0; k < starts.size(); ++k)
    for (const std::int16_t depth : {std::int16_t{1}, std::int16_t{2}}) {
      SCOPED_TRACE("position " + std::to_string(k) + ", depth " + std::to_string(depth));
      const TurnTrace one(*starts[k], depth, 1);
      expect_same_turn(one, TurnTrace(*starts[k], depth, 2));
      fallbacks += one.result.fallback;
    }
  // At least one position must reach the fallback, so that its path is compared on two threads
  // too.
  EXPECT_GT(fallbacks, 0) << "no position here tries the fallback";
}

}  // namespace
}  // namespace zelvo
