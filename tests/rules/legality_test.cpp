// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "rules/legality.h"
#include "test_boards.h"

namespace zelvo {
namespace {

using test::at;
using test::index_of;
using Pieces = std::vector<std::pair<const char*, Code>>;

// Places the pieces on an empty game and copies the result to history layer 0, where the en
// passant check looks back.
std::unique_ptr<BoardState> position(const Pieces& pieces) {
  auto s = test::empty_game();
  for (const auto& [square, code] : pieces) at(s->main_board, square) = code;
  s->board_history[0] = s->main_board;
  return s;
}

// Turns square names into indices and plays the drag through apply_user_move_rule, which changes s
// when it accepts the move.
MoveVerdict drag(BoardState& s, const char* from, const char* to, bool setup_mode = false) {
  return apply_user_move_rule(s, index_of(from), index_of(to), setup_mode);
}

// A computer pawn counts only on the two squares diagonally one row below it, so d2 checks e1, but
// a pawn on e2 above e1 or on d2 below e3 does not. A user piece between the rook and the king
// blocks the check.
TEST(UserInCheck, ByTheMoveMap) {
  using namespace piece;
  const struct {
    const char* what;
    Pieces pieces;
    bool expected;
  } cases[] = {
      {"open file to a rook", {{"e1", user_king}, {"e8", comp_rook}}, true},
      {"file blocked by a user piece", {{"e1", user_king}, {"e4", user_pawn}, {"e8", comp_rook}}, false},
      {"pawn diagonally above", {{"e1", user_king}, {"d2", comp_pawn}}, true},
      {"pawn straight above", {{"e1", user_king}, {"e2", comp_pawn}}, false},
      {"pawn diagonally below", {{"e3", user_king}, {"d2", comp_pawn}}, false},
      {"knight", {{"e1", user_king}, {"f3", comp_knight}}, true},
      {"the computer's king next to it", {{"e1", user_king}, {"f2", comp_king}}, true},
  };
  for (const auto& c : cases) {
    auto s = position(c.pieces);
    EXPECT_EQ(user_in_check(*s, s->main_board), c.expected) << c.what;
  }
}

// With no user king on the board, the square where one was last found is tested, so after e1 is
// emptied the rook still reaches it. A game where no user king was ever placed is not in check.
TEST(UserInCheck, WithoutAUserKingTestsTheLastSquareFound) {
  auto s = position({{"e1", piece::user_king}, {"e8", piece::comp_rook}, {"a8", piece::comp_king}});
  EXPECT_TRUE(user_in_check(*s, s->main_board));
  at(s->main_board, "e1") = piece::empty;  // the king is gone, e1 is still reached
  EXPECT_TRUE(user_in_check(*s, s->main_board));
  at(s->main_board, "e8") = piece::empty;
  EXPECT_FALSE(user_in_check(*s, s->main_board));

  auto never_found = position({{"e8", piece::comp_rook}});
  EXPECT_FALSE(user_in_check(*never_found, never_found->main_board));
}

struct CastleCase {
  const char* what;
  Pieces pieces;
  const char* to;
  MoveVerdict verdict;
};

// Castling is judged on where the computer's pieces can move, not on what they guard: a pawn on g2
// can step onto the empty g1 and so blocks castling, while a pawn on e2 can step onto neither the
// occupied e1 nor the empty f1. On the queen's side, d1 being reached refuses the castling; b1
// being reached does not, but a piece on b1 does.
TEST(UserCastling, JudgedOnTheComputersMoveMap) {
  using namespace piece;
  const Pieces king_side = {{"e1", user_king}, {"h1", user_rook}, {"e8", comp_king}};
  const Pieces queen_side = {{"e1", user_king}, {"a1", user_rook}, {"e8", comp_king}};
  const auto with = [](Pieces base, const Pieces& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  const std::vector<CastleCase> cases = {
      {"king's side, nothing in the way", king_side, "g1", MoveVerdict::castle},
      {"a bishop covers f1", with(king_side, {{"b5", comp_bishop}}), "g1", MoveVerdict::refused},
      {"the king stands attacked", with(king_side, {{"e5", comp_rook}}), "g1", MoveVerdict::refused},
      {"a pawn on g2 steps onto the empty g1", with(king_side, {{"g2", comp_pawn}}), "g1", MoveVerdict::refused},
      {"a pawn on e2 only covers f1", with(king_side, {{"e2", comp_pawn}}), "g1", MoveVerdict::castle},
      {"g1 occupied", with(king_side, {{"g1", user_knight}}), "g1", MoveVerdict::refused},
      {"queen's side, b1 reached but empty", with(queen_side, {{"b8", comp_rook}}), "c1", MoveVerdict::castle},
      {"queen's side, d1 reached", with(queen_side, {{"d8", comp_rook}}), "c1", MoveVerdict::refused},
      {"queen's side, b1 occupied", with(queen_side, {{"b1", user_knight}}), "c1", MoveVerdict::refused},
      {"no rook on h1", with(queen_side, {{"h1", user_bishop}}), "g1", MoveVerdict::refused},
  };
  for (const CastleCase& c : cases) {
    auto s = position(c.pieces);
    const BoardArray before = s->main_board;
    EXPECT_EQ(drag(*s, "e1", c.to), c.verdict) << c.what;
    // A refusal leaves the board and both rights as they were.
    if (c.verdict == MoveVerdict::refused) {
      EXPECT_EQ(s->main_board, before) << c.what;
      EXPECT_TRUE(s->user_castle[1]) << c.what;
      EXPECT_TRUE(s->user_castle[2]) << c.what;
      continue;
    }
    // Castling clears both of the user's rights at once and moves king and rook together: e1-g1
    // with h1-f1, or e1-c1 with a1-d1.
    EXPECT_FALSE(s->user_castle[1]) << c.what;
    EXPECT_FALSE(s->user_castle[2]) << c.what;
    const bool king_side_castle = std::string(c.to) == "g1";
    const BoardArray& b = s->main_board;
    EXPECT_EQ(at(b, "e1"), piece::empty) << c.what;
    EXPECT_EQ(at(b, king_side_castle ? "g1" : "c1"), piece::user_king) << c.what;
    EXPECT_EQ(at(b, king_side_castle ? "f1" : "d1"), piece::user_rook) << c.what;
    EXPECT_EQ(at(b, king_side_castle ? "h1" : "a1"), piece::empty) << c.what;
  }
}

// user_castle[1] is the king's side right and [2] the queen's side right. Losing one leaves the
// other usable.
TEST(UserCastling, NeedsTheRightAndTheExactDrag) {
  auto s = position({{"e1", piece::user_king}, {"h1", piece::user_rook}, {"a1", piece::user_rook}});
  s->user_castle[1] = false;
  EXPECT_EQ(drag(*s, "e1", "g1"), MoveVerdict::refused);
  EXPECT_EQ(drag(*s, "e1", "c1"), MoveVerdict::castle);  // the other right still stands

  auto t = position({{"e1", piece::user_king}, {"h1", piece::user_rook}});
  // update_castle_rights reads the board, and with h1 empty it clears the king's side right.
  EXPECT_EQ(drag(*t, "h1", "f1"), MoveVerdict::normal);  // a rook move is never a castling
  EXPECT_TRUE(t->user_castle[1]);  // the rook's move costs the right only when the ply is recorded
  update_castle_rights(*t);
  EXPECT_FALSE(t->user_castle[1]);
}

// The king's two-square drag still counts as castling here, so set-up mode does not turn it into a
// plain set-up move as it does with the knight in TheRuleInItsOrder.
TEST(UserCastling, RecognisedEvenInSetupMode) {
  auto s = position({{"e1", piece::user_king}, {"h1", piece::user_rook}});
  EXPECT_EQ(drag(*s, "e1", "g1", /*setup_mode=*/true), MoveVerdict::castle);
  EXPECT_EQ(at(s->main_board, "f1"), piece::user_rook);
}

// Each run of update_castle_rights checks kings and rooks against their home squares, and a lost
// right is never restored, so a returning rook or king does not bring it back. comp_castle[1] goes
// with h8 and [2] with a8, and a king leaving clears both rights of its side.
TEST(CastleRights, LostForGoodWhenKingOrRookLeaves) {
  auto s = test::new_game();
  // The computer's rook goes h8-h6 and back; the user's king e1-e2 and back.
  at(s->main_board, "h7") = piece::empty;
  at(s->main_board, "e2") = piece::empty;
  move_piece(s->main_board, 8, 8, 8, 6);
  move_piece(s->main_board, 5, 1, 5, 2);
  update_castle_rights(*s);
  move_piece(s->main_board, 8, 6, 8, 8);
  move_piece(s->main_board, 5, 2, 5, 1);
  update_castle_rights(*s);
  EXPECT_FALSE(s->comp_castle[1]);
  EXPECT_TRUE(s->comp_castle[2]);
  EXPECT_FALSE(s->user_castle[1]);
  EXPECT_FALSE(s->user_castle[2]);

  auto t = test::new_game();
  // Anything other than the user's rook on a1 costs the user only the queen's side right, while an
  // empty e8 costs the computer both of its rights.
  at(t->main_board, "a1") = piece::comp_knight;  // a rook taken on its square
  at(t->main_board, "e8") = piece::empty;
  update_castle_rights(*t);
  EXPECT_FALSE(t->user_castle[2]);
  EXPECT_TRUE(t->user_castle[1]);
  EXPECT_FALSE(t->comp_castle[1]);
  EXPECT_FALSE(t->comp_castle[2]);
}

// After e2-e4, a7-a6, e4-e5 and d7-d5, the pawn on e5 may take d5 in passing. Two plies later the
// same drag is refused and leaves the board untouched.
TEST(EnPassant, RightAfterTheDoubleStepNotLater) {
  auto s = test::new_game();
  test::play_and_record(*s, "e2", "e4");
  test::play_and_record(*s, "a7", "a6");
  test::play_and_record(*s, "e4", "e5");
  test::play_and_record(*s, "d7", "d5");

  auto later = std::make_unique<BoardState>(*s);
  test::play_and_record(*later, "h2", "h3");
  test::play_and_record(*later, "h7", "h6");

  // The capture moves the pawn to d6 and empties both e5 and d5, the square of the pawn it takes.
  EXPECT_EQ(drag(*s, "e5", "d6"), MoveVerdict::en_passant);
  EXPECT_EQ(at(s->main_board, "d6"), piece::user_pawn);
  EXPECT_EQ(at(s->main_board, "d5"), piece::empty);
  EXPECT_EQ(at(s->main_board, "e5"), piece::empty);

  const BoardArray before = later->main_board;
  EXPECT_EQ(drag(*later, "e5", "d6"), MoveVerdict::refused);
  EXPECT_EQ(later->main_board, before);
}

TEST(EnPassant, LooksTwoLayersBackNotOne) {
  // The user moves twice in a row (as after stepping back one ply): layer
  // P - 1 already shows the pawn on d5, layer P - 2 does not, so it is taken.
  auto s = test::new_game();
  test::play_and_record(*s, "e2", "e4");
  test::play_and_record(*s, "a7", "a6");
  test::play_and_record(*s, "e4", "e5");
  test::play_and_record(*s, "d7", "d5");
  test::play_and_record(*s, "h2", "h3");
  EXPECT_EQ(drag(*s, "e5", "d6"), MoveVerdict::en_passant);
}

// Two single steps reach d5 just as a double step would, yet the pawn cannot be taken in passing.
// The arguments 5, 5, 4, 6 are e5 and d6 given as column then row, the order move_piece takes.
TEST(EnPassant, NotAfterTwoSingleSteps) {
  auto s = test::new_game();
  test::play_and_record(*s, "e2", "e4");
  test::play_and_record(*s, "d7", "d6");
  test::play_and_record(*s, "e4", "e5");
  test::play_and_record(*s, "d6", "d5");
  EXPECT_FALSE(en_passant_ok(*s, 5, 5, 4, 6, index_of("e5")));
  EXPECT_EQ(drag(*s, "e5", "d6"), MoveVerdict::refused);
}

TEST(EnPassant, KingTestSeesTheCapturedPawnStillStanding) {
  // Taking d5 opens the fifth row to the rook, but the test is made on the
  // trial board, where d5 still stands: the capture is accepted.
  auto t = position({{"a4", piece::user_king}, {"e5", piece::user_pawn}, {"d7", piece::comp_pawn},
                     {"h5", piece::comp_rook}, {"h8", piece::comp_king}});
  test::play_and_record(*t, "a4", "a5");
  test::play_and_record(*t, "d7", "d5");
  EXPECT_EQ(drag(*t, "e5", "d6"), MoveVerdict::en_passant);
  // The board after the capture does leave the user in check, and the rule did not refuse it.
  EXPECT_TRUE(user_in_check(*t, t->main_board));
}

// At plies 0 and 1 there are not two history layers behind the current one, so en passant is
// refused even with the pawns side by side.
TEST(EnPassant, FewerThanTwoPliesGivesNo) {
  for (std::int16_t ply : {0, 1}) {
    auto s = position({{"e5", piece::user_pawn}, {"d5", piece::comp_pawn}, {"e1", piece::user_king}});
    s->ply = ply;
    s->board_history[ply] = s->main_board;
    EXPECT_FALSE(en_passant_ok(*s, 5, 5, 4, 6, index_of("e5"))) << "ply " << ply;
    EXPECT_EQ(drag(*s, "e5", "d6"), MoveVerdict::refused) << "ply " << ply;
  }
}

// In each case the board must end up exactly as move_piece alone would leave it, or unchanged
// after a refusal, with the frame intact. Set-up mode gives the setup verdict even for a move that
// would be legal.
TEST(UserMove, TheRuleInItsOrder) {
  using namespace piece;
  const struct {
    const char* what;
    Pieces pieces;
    const char* from;
    const char* to;
    bool setup_mode;
    MoveVerdict verdict;
  } cases[] = {
      {"a knight's jump", {{"e1", user_king}, {"b1", user_knight}}, "b1", "c3", false, MoveVerdict::normal},
      {"a capture", {{"e1", user_king}, {"d4", user_queen}, {"d7", comp_rook}}, "d4", "d7", false,
       MoveVerdict::normal},
      {"a square out of reach", {{"e1", user_king}, {"b1", user_knight}}, "b1", "b3", false, MoveVerdict::refused},
      {"a pinned bishop", {{"e1", user_king}, {"e2", user_bishop}, {"e8", comp_rook}}, "e2", "d3", false,
       MoveVerdict::refused},
      {"the king into a knight's reach", {{"e1", user_king}, {"g3", comp_knight}}, "e1", "e2", false,
       MoveVerdict::refused},
      {"a move that does not answer check", {{"e1", user_king}, {"a2", user_pawn}, {"e8", comp_rook}}, "a2", "a3",
       false, MoveVerdict::refused},
      {"blocking the check on the file", {{"e1", user_king}, {"d2", user_rook}, {"e8", comp_rook}}, "d2", "e2",
       false, MoveVerdict::normal},
      {"from an empty square", {{"e1", user_king}}, "d4", "d5", false, MoveVerdict::refused},
      {"a computer piece", {{"e1", user_king}, {"d7", comp_pawn}}, "d7", "d6", false, MoveVerdict::refused},
      {"set-up mode moves anything", {{"e1", user_king}, {"d7", comp_pawn}}, "d7", "a1", true, MoveVerdict::setup},
      {"set-up mode still takes a legal move as set-up", {{"e1", user_king}, {"b1", user_knight}}, "b1", "c3", true,
       MoveVerdict::setup},
  };
  for (const auto& c : cases) {
    auto s = position(c.pieces);
    BoardArray expected = s->main_board;
    // The expected board is the position with the one piece moved, or left untouched when the
    // verdict is a refusal.
    if (c.verdict != MoveVerdict::refused)
      move_piece(expected, test::col_of(c.from), test::row_of(c.from), test::col_of(c.to), test::row_of(c.to));
    EXPECT_EQ(drag(*s, c.from, c.to, c.setup_mode), c.verdict) << c.what;
    EXPECT_EQ(s->main_board, expected) << c.what;
    EXPECT_TRUE(frame_intact(s->main_board)) << c.what;
  }
}

// The capture onto row 8 is accepted as normal, and promotion comes from a separate pass over the
// board.
TEST(UserMove, PawnReachingRowEightIsAQueenOnceDrawn) {
  auto s = position({{"e1", piece::user_king}, {"g7", piece::user_pawn}, {"h8", piece::comp_rook}});
  EXPECT_EQ(drag(*s, "g7", "h8"), MoveVerdict::normal);
  EXPECT_EQ(at(s->main_board, "h8"), piece::user_pawn);  // the rule itself knows no promotion
  promote_far_row_pawns(s->main_board);
  EXPECT_EQ(at(s->main_board, "h8"), piece::user_queen);
}

struct MateCase {
  const char* what;
  Pieces pieces;
  bool mated;
};

// user_has_safe_move answers false for stalemate and checkmate alike, and true as soon as any
// legal move exists. The pawn on g7 taking the rook on h8 counts, even though it lands on row 8.
TEST(UserMated, StalemateAndCheckmateAlikeAndNothingElse) {
  using namespace piece;
  const std::vector<MateCase> cases = {
      {"stalemated king alone", {{"a1", user_king}, {"b3", comp_queen}, {"h8", comp_king}}, true},
      {"stalemate with a blocked pawn",
       {{"a1", user_king}, {"b3", comp_queen}, {"h4", user_pawn}, {"h5", comp_pawn}, {"h8", comp_king}}, true},
      {"checkmate, the queen guarded by the king", {{"h1", user_king}, {"g2", comp_queen}, {"g3", comp_king}}, true},
      {"the queen can be taken", {{"h1", user_king}, {"g2", comp_queen}, {"a8", comp_king}}, false},
      {"a pawn can still move", {{"a1", user_king}, {"b3", comp_queen}, {"h4", user_pawn}, {"h8", comp_king}}, false},
      {"only a promotion is left",
       {{"a1", user_king}, {"b3", comp_queen}, {"g7", user_pawn}, {"h8", comp_rook}, {"g8", comp_knight},
        {"e8", comp_king}},
       false},
  };
  for (const MateCase& c : cases) {
    auto s = position(c.pieces);
    // The search runs on work_board, so the position is copied there first, and the board must
    // come back unchanged.
    copy_board(s->work_board, s->main_board);
    const BoardArray before = s->work_board;
    EXPECT_EQ(user_has_safe_move(*s), !c.mated) << c.what;
    EXPECT_EQ(s->work_board, before) << c.what;  // every trial move was taken back
    EXPECT_EQ(s->game_state, 0) << c.what;       // the caller ends the game
  }
}

// game_state keeps the 3 it was given, so the search does not write it.
TEST(UserMated, StartPositionHasEscapes) {
  auto s = test::new_game();
  copy_board(s->work_board, s->main_board);
  s->game_state = 3;
  EXPECT_TRUE(user_has_safe_move(*s));
  EXPECT_EQ(s->game_state, 3);
  bool escape_flag = true;
  // The arguments are column then row: 5, 1 is e1 and 7, 1 is g1. The flag starts true; the king,
  // with no free square, leaves it true, and the knight's moves clear it.
  gen_user_escapes(*s, s->work_board, 5, 1, escape_flag);  // the king boxed in by its own men
  EXPECT_TRUE(escape_flag);
  gen_user_escapes(*s, s->work_board, 7, 1, escape_flag);  // the knight
  EXPECT_FALSE(escape_flag);
}

}  // namespace
}  // namespace zelvo
