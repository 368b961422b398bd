// SPDX-License-Identifier: GPL-3.0-or-later
// Typed moves read against a position: coordinates and the move list's
// Turkish notation, with the refusals the player reads.

#include "records/typed_move.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "rules/legality.h"
#include "rules/notation.h"
#include "support/framed_board.h"

namespace zelvo {
namespace {

using R = TypedMove::Result;

using test::sq;

BoardArray position(std::initializer_list<std::pair<const char*, Code>> pieces) { return test::framed_board(pieces); }

BoardState state_with(const BoardArray& position) {
  BoardState s;
  init_position(s);
  s.main_board = position;
  s.board_history[0] = position;
  s.user_castle = {no, yes, yes};
  s.comp_castle = {no, no, no};
  return s;
}

TEST(TypedMove, ReadAgainstThePosition) {
  BoardState start;
  init_position(start);
  start.user_castle = {no, yes, yes};
  start.comp_castle = {no, yes, yes};
  // Knights on c3 and g5 both reach e4; rooks and king ready to castle both
  // ways; a pawn on b7 that promotes straight on or by taking the rook on a8.
  const BoardState middle = state_with(position({{"e1", piece::user_king}, {"a1", piece::user_rook},
                                                           {"h1", piece::user_rook}, {"c3", piece::user_knight},
                                                           {"g5", piece::user_knight}, {"b7", piece::user_pawn},
                                                           {"a8", piece::comp_rook}, {"h6", piece::comp_king}}));
  struct Case {
    const BoardState* s;
    const char* text;
    R result;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      // Coordinates, in the forms people write them.
      {&start, "e2e4", R::ok, "e2", "e4"},
      {&start, "e2-e4", R::ok, "e2", "e4"},
      {&start, "E2-E4", R::ok, "e2", "e4"},
      {&start, " g1f3 ", R::ok, "g1", "f3"},
      {&start, "e2e5", R::illegal, "", ""},
      {&start, "e7e5", R::illegal, "", ""},  // the computer's pawn
      // The Turkish notation.
      {&start, "e4", R::ok, "e2", "e4"},
      {&start, "Af3", R::ok, "g1", "f3"},
      {&start, "Ac3+", R::ok, "b1", "c3"},
      {&start, "e5", R::illegal, "", ""},
      {&start, "Kf3", R::illegal, "", ""},  // K is the rook
      {&start, "Nf3", R::english_letters, "", ""},
      {&start, "Qh5", R::english_letters, "", ""},
      {&start, "xyz", R::unreadable, "", ""},
      {&start, "A", R::unreadable, "", ""},
      {&start, "O-O", R::illegal, "", ""},
      // Two pieces that can go to one square.
      {&middle, "Ae4", R::ambiguous, "", ""},
      {&middle, "A3e4", R::ok, "c3", "e4"},
      {&middle, "Ace4", R::ok, "c3", "e4"},
      {&middle, "Agxe4", R::ok, "g5", "e4"},
      {&middle, "c3e4", R::ok, "c3", "e4"},
      {&middle, "C3E4", R::ok, "c3", "e4"},
      {&middle, "Kd1", R::ok, "a1", "d1"},  // the h1 rook is blocked by the king
      // Castling, in every spelling, and as a king's move.
      {&middle, "O-O", R::ok, "e1", "g1"},
      {&middle, "0-0-0", R::ok, "e1", "c1"},
      {&middle, "Şg1", R::ok, "e1", "g1"},
      {&middle, "e1g1", R::ok, "e1", "g1"},
      // Promotion: to a queen only, as the game promotes.
      {&middle, "b8", R::ok, "b7", "b8"},
      {&middle, "b8=V", R::ok, "b7", "b8"},
      {&middle, "b7b8v", R::ok, "b7", "b8"},
      {&middle, "bxa8=V#", R::ok, "b7", "a8"},
      {&middle, "b8=A", R::illegal, "", ""},
      {&middle, "b8=Q", R::english_letters, "", ""},
      {&middle, "b7b8q", R::english_letters, "", ""},
      {&middle, "Ae4=V", R::unreadable, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedMove move = read_typed_move(*c.s, c.text, false);
    EXPECT_EQ(move.result, c.result);
    if (c.result == R::ok) {
      EXPECT_EQ(move.from, sq(c.from));
      EXPECT_EQ(move.to, sq(c.to));
    }
  }
  // Reading never touches the live position.
  BoardState copy;
  init_position(copy);
  EXPECT_EQ(start.main_board, copy.main_board);

  // In set-up mode coordinates go through without the rule, as a drag does.
  const TypedMove free = read_typed_move(start, "d8e4", true);
  EXPECT_EQ(free.result, R::ok);
  EXPECT_EQ(free.from, sq("d8"));

  EXPECT_EQ(typed_move_refusal(read_typed_move(start, "e2e5", false), "e2e5"), "Kural dışı: e2e5");
  EXPECT_EQ(typed_move_refusal(read_typed_move(middle, "Ae4", false), "Ae4"), "Belirsiz: Ae4");
}

// Whatever the move list writes for a move of the user reads back as that
// move: every drag the rule takes, in the start position and one with
// castling, promotion and two knights for one square.
TEST(TypedMove, TheMoveListsNotationReadsBack) {
  BoardState start;
  init_position(start);
  start.user_castle = {no, yes, yes};
  const BoardState middle = state_with(position({{"e1", piece::user_king}, {"a1", piece::user_rook},
                                                 {"h1", piece::user_rook}, {"c3", piece::user_knight},
                                                 {"g5", piece::user_knight}, {"b7", piece::user_pawn},
                                                 {"a8", piece::comp_rook}, {"h6", piece::comp_king}}));
  MoveContext context;
  context.mover = Side::user;
  context.castling.user_king_side = context.castling.user_queen_side = true;
  auto after = std::make_unique<BoardState>();
  for (const BoardState* s : {static_cast<const BoardState*>(&start), &middle}) {
    int moves = 0;
    for (int from = 0; from < 64; ++from) {
      if (piece_at(*s, from) >= 0) continue;
      for (int to = 0; to < 64; ++to) {
        *after = *s;
        if (from == to || apply_user_move_rule(*after, from, to, false) == MoveVerdict::refused) continue;
        const auto written = move_notation(s->main_board, after->main_board, context, PieceLetters::turkish);
        ASSERT_TRUE(written) << from << "-" << to;
        SCOPED_TRACE(*written);
        const TypedMove read = read_typed_move(*s, *written, false);
        EXPECT_EQ(read.result, R::ok);
        EXPECT_EQ(read.from, from);
        EXPECT_EQ(read.to, to);
        ++moves;
      }
    }
    EXPECT_GT(moves, 19);
  }
}

}  // namespace
}  // namespace zelvo
