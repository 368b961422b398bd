// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/evaluate.h"

#include <gtest/gtest.h>

#include "positions.h"

namespace zelvo {
namespace {

using test::at;
using test::board_of;

// The kings as locate_kings finds them in the start position.
constexpr KingSquares start_kings{5, 1, 5, 8};

struct PhaseScore {
  std::int16_t game_state;
  double score;
};

// Phases 1 to 4 add .5 for each of the computer's pawns on a7, b7, f7 and g7, squares rewarded in
// phases 1 to 5: 5000 + 4 × .5 = 5002. Phases 0, 9 and 10 add nothing here.
TEST(Evaluate, StartPositionInEveryPhase) {
  const BoardArray b = board_of(test::start_diagram);
  const PhaseScore cases[] = {{0, 5000},         {1, 5002},         {2, 5002},         {3, 5002},
                              {4, 5002},         {5, 5010.1419},    {6, 5002.2240},    {7, 4993.6587},
                              {9, 5000},         {10, 5000}};
  // The phase 5 to 7 values are written to four decimals, hence the 5e-5 tolerance.
  for (const auto& [phase, score] : cases)
    EXPECT_NEAR(evaluate(b, phase, start_kings), score, 5e-5) << "game_state " << phase;
  // material_sum matches the phase 0, 9 and 10 scores, which are pure material for this board.
  EXPECT_EQ(material_sum(b), 5000);
}

TEST(Evaluate, OpeningMoves) {
  BoardArray e5 = board_of(test::start_diagram);
  at(e5, "e7") = 0;
  at(e5, "e5") = piece::comp_pawn;
  // In phase 1 the table pays 1 for the computer's pawn on e5, and e7 was not a half-point pawn
  // square: 5002 + 1 = 5003.
  EXPECT_DOUBLE_EQ(evaluate(e5, 1, start_kings), 5003);

  BoardArray nf6 = board_of(test::start_diagram);
  at(nf6, "g8") = 0;
  at(nf6, "f6") = piece::comp_knight;
  // The knight on f6 earns .9, 1.2 and 1 in phases 2, 3 and 4 on top of 5002; leaving g8 costs
  // nothing.
  EXPECT_NEAR(evaluate(nf6, 2, start_kings), 5002.9, 1e-9);
  EXPECT_NEAR(evaluate(nf6, 3, start_kings), 5003.2, 1e-9);
  EXPECT_NEAR(evaluate(nf6, 4, start_kings), 5003, 1e-9);
}

// A lone computer pawn on a4, with nothing behind it or beside it, is worth
// its 10 plus a phase term.
TEST(Evaluate, AdvancedPawnTermByPhase) {
  const BoardArray without = board_of({"....k...", "........", "........", "........", "........", "........",
                                       "........", "....K..."});
  BoardArray with = without;
  at(with, "a4") = piece::comp_pawn;
  const KingSquares kings{5, 1, 5, 8};
  // Phases below 5 take back the pawn's 10 on rows 1 to 4. Phase 5 takes 3. Phase 6 adds 3/4 and
  // phase 7 adds 15/4 for row 4. Phase 9 adds nothing.
  const PhaseScore cases[] = {{0, -10}, {1, -10}, {4, -10}, {5, -3}, {6, 0.75}, {7, 3.75}, {9, 0}};
  for (const auto& [phase, term] : cases)
    EXPECT_NEAR(evaluate(with, phase, kings) - evaluate(without, phase, kings) - 10, term, 1e-12)
        << "game_state " << phase;
}

TEST(Evaluate, CastledKingBonus) {
  // The castling bonuses read the board cells, not these stored squares.
  const KingSquares kings{5, 1, 7, 8};
  const BoardArray kingside = board_of({".....rk.", "........", "........", "........", "........", "........",
                                        "........", "....K..."});
  const BoardArray queenside = board_of({"..kr....", "........", "........", "........", "........", "........",
                                         "........", "....K..."});
  const BoardArray uncastled = board_of({"......kr", "........", "........", "........", "........", "........",
                                         "........", "....K..."});
  // In phases 0 and 9 nothing else is positional for these boards.
  for (std::int16_t phase : {0, 9}) {
    // King g8 with rook f8 earns 5, king c8 with rook d8 earns 4, and king g8 with the rook still
    // on h8 earns nothing.
    EXPECT_DOUBLE_EQ(evaluate(kingside, phase, kings), material_sum(kingside) + 5);
    EXPECT_DOUBLE_EQ(evaluate(queenside, phase, kings), material_sum(queenside) + 4);
    EXPECT_DOUBLE_EQ(evaluate(uncastled, phase, kings), material_sum(uncastled));
  }
}

// evaluate trusts the stored king squares, not the board: only phases 6
// and 7 measure distances from them.
TEST(Evaluate, StoredKingSquaresMatterInPhasesSixAndSeven) {
  const BoardArray b = board_of({"r...k...", "pp......", "........", "...q....", "........", "..N.....",
                                 "PP......", "R...K..."});
  const KingSquares located{5, 1, 5, 8};
  const KingSquares elsewhere{2, 3, 7, 6};
  for (std::int16_t phase = 0; phase <= 9; ++phase) {
    const bool reads_kings = phase == 6 || phase == 7;
    // Phases 6 and 7 measure the user's pieces from the stored computer king and the computer's
    // queen from the stored user king, so moving the stored squares shifts the score; no other
    // phase reads them.
    EXPECT_EQ(evaluate(b, phase, located) != evaluate(b, phase, elsewhere), reads_kings) << phase;
  }
}

TEST(Evaluate, LostComputerKingScoresBelowZero) {
  const BoardArray both = board_of({"q...k...", "........", "........", "........", "........", "........",
                                    "QQQQQQQQ", "QQQQK..."});
  BoardArray no_comp_king = both;
  at(no_comp_king, "e8") = 0;
  for (std::int16_t phase : {0, 1, 5, 6, 7, 9}) {
    // Twelve user queens outweigh everything but the computer king's 15000, so removing that king
    // turns every tested phase negative.
    EXPECT_GT(evaluate(both, phase, start_kings), 0) << phase;
    EXPECT_LT(evaluate(no_comp_king, phase, start_kings), 0) << phase;
  }
}

}  // namespace
}  // namespace zelvo
