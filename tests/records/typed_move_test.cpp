// SPDX-License-Identifier: GPL-3.0-or-later
// Typed moves read against a position: coordinates and the move list's
// notation in Turkish and in English, with the refusals the player reads.

#include "records/typed_move.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "rules/legality.h"
#include "rules/notation.h"
#include "support/framed_board.h"

namespace zelvo {
namespace {

using R = TypedMove::Result;
constexpr Language tr = Language::turkish;
constexpr Language en = Language::english;

using test::sq;

BoardArray position(std::initializer_list<std::pair<const char*, Code>> pieces) { return test::framed_board(pieces); }

BoardState state_with(const BoardArray& position) {
  BoardState s;
  init_position(s);
  s.main_board = position;
  s.board_history[0] = position;
  s.user_castle = {false, true, true};
  s.comp_castle = {false, false, false};
  return s;
}

// Knights on c3 and g5 both reach e4; rooks and king ready to castle both
// ways; a pawn on b7 that promotes straight on or by taking the rook on a8.
BoardState middle_game() {
  return state_with(position({{"e1", piece::user_king}, {"a1", piece::user_rook}, {"h1", piece::user_rook},
                              {"c3", piece::user_knight}, {"g5", piece::user_knight}, {"b7", piece::user_pawn},
                              {"a8", piece::comp_rook}, {"h6", piece::comp_king}}));
}

struct Case {
  const BoardState* s;
  const char* text;
  R result;
  const char* from;
  const char* to;
};

void read_all(const std::vector<Case>& cases, Language language) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedMove move = read_typed_move(*c.s, c.text, false, language);
    EXPECT_EQ(move.result, c.result);
    if (c.result == R::ok) {
      EXPECT_EQ(move.from, sq(c.from));
      EXPECT_EQ(move.to, sq(c.to));
    }
  }
}

TEST(TypedMove, ReadAgainstThePosition) {
  BoardState start;
  init_position(start);
  start.user_castle = {false, true, true};
  start.comp_castle = {false, true, true};
  const BoardState middle = middle_game();
  read_all({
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
      {&start, "Nf3", R::other_letters, "", ""},
      {&start, "Qh5", R::other_letters, "", ""},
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
      {&middle, "b8=Q", R::other_letters, "", ""},
      {&middle, "b7b8q", R::other_letters, "", ""},
      {&middle, "Ae4=V", R::unreadable, "", ""},
  }, tr);
  // Reading never touches the live position.
  BoardState copy;
  init_position(copy);
  EXPECT_EQ(start.main_board, copy.main_board);

  // In set-up mode coordinates go through without the rule, as a drag does.
  const TypedMove free = read_typed_move(start, "d8e4", true, tr);
  EXPECT_EQ(free.result, R::ok);
  EXPECT_EQ(free.from, sq("d8"));

  const Words turkish;
  EXPECT_EQ(typed_move_refusal(read_typed_move(start, "e2e5", false, tr), "e2e5", turkish), "Kural dışı: e2e5");
  EXPECT_EQ(typed_move_refusal(read_typed_move(middle, "Ae4", false, tr), "Ae4", turkish), "Belirsiz: Ae4");
  EXPECT_EQ(typed_move_refusal(read_typed_move(start, "Nf3", false, tr), "Nf3", turkish),
            "Taş harfleri Ş V K F A: Nf3");
  EXPECT_EQ(typed_move_refusal(read_typed_move(start, "xyz", false, tr), "xyz", turkish), "Okunamadı: xyz");
}

// With the English interface: the usual SAN, coordinates as in Turkish, and
// the Turkish letters refused, K being the king here.
TEST(TypedMove, ReadsEnglishNotation) {
  BoardState start;
  init_position(start);
  start.user_castle = {false, true, true};
  start.comp_castle = {false, true, true};
  const BoardState middle = middle_game();
  // A pawn on b2 that takes on c3 beside a bishop on d2 that could too.
  const BoardState takes = state_with(position({{"e1", piece::user_king}, {"b2", piece::user_pawn},
                                                {"d2", piece::user_bishop}, {"c3", piece::comp_knight},
                                                {"h8", piece::comp_king}}));
  read_all({
      {&start, "e2e4", R::ok, "e2", "e4"},
      {&start, "E2-E4", R::ok, "e2", "e4"},
      {&start, "e4", R::ok, "e2", "e4"},
      {&start, "Nf3", R::ok, "g1", "f3"},
      {&start, "nf3", R::ok, "g1", "f3"},  // lower case where no file is meant
      {&start, "Nc3+", R::ok, "b1", "c3"},
      {&start, "Ke2", R::illegal, "", ""},  // K is the king: blocked by the pawn
      {&start, "Qh5", R::illegal, "", ""},
      {&start, "Af3", R::other_letters, "", ""},
      {&start, "Vh5", R::other_letters, "", ""},
      {&start, "Şe2", R::other_letters, "", ""},
      {&start, "Fc4", R::other_letters, "", ""},
      {&start, "xyz", R::unreadable, "", ""},
      {&takes, "bxc3", R::ok, "b2", "c3"},   // the b-file's pawn
      {&takes, "Bxc3", R::ok, "d2", "c3"},   // the bishop
      {&takes, "Be3", R::ok, "d2", "e3"},
      {&takes, "bc3", R::ok, "b2", "c3"},
      {&middle, "Ne4", R::ambiguous, "", ""},
      {&middle, "N3e4", R::ok, "c3", "e4"},
      {&middle, "Nce4", R::ok, "c3", "e4"},
      {&middle, "Ngxe4", R::ok, "g5", "e4"},
      {&middle, "Rd1", R::ok, "a1", "d1"},
      {&middle, "Rad1", R::ok, "a1", "d1"},
      {&middle, "O-O", R::ok, "e1", "g1"},
      {&middle, "o-o-o", R::ok, "e1", "c1"},
      {&middle, "Kg1", R::ok, "e1", "g1"},
      {&middle, "Kf1", R::ok, "e1", "f1"},
      {&middle, "b8=Q", R::ok, "b7", "b8"},
      {&middle, "b8Q", R::ok, "b7", "b8"},
      {&middle, "b8=q", R::ok, "b7", "b8"},
      {&middle, "b7b8q", R::ok, "b7", "b8"},
      {&middle, "bxa8=Q#", R::ok, "b7", "a8"},
      {&middle, "b8=N", R::illegal, "", ""},  // the game promotes to a queen only
      {&middle, "b8=V", R::other_letters, "", ""},
      {&middle, "b7b8v", R::other_letters, "", ""},
  }, en);

  // The reasons in English, from the catalogue beside the tests.
  const Words english = load_words(running_program_dir(), en);
  const auto refusal = [&](const BoardState& s, const char* text) {
    return typed_move_refusal(read_typed_move(s, text, false, en), text, english);
  };
  EXPECT_EQ(refusal(start, "e2e5"), "Illegal: e2e5");
  EXPECT_EQ(refusal(start, "Af3"), "Piece letters K Q R B N: Af3");
  EXPECT_EQ(refusal(start, "xyz"), "Unreadable: xyz");
  EXPECT_EQ(refusal(middle, "Ne4"), "Ambiguous: Ne4");
}

// Whatever the move list writes for a move of the user reads back as that
// move: every drag the rule takes, in the start position and one with
// castling, promotion and two knights for one square.
TEST(TypedMove, TheMoveListsNotationReadsBackInBothLanguages) {
  BoardState start;
  init_position(start);
  start.user_castle = {false, true, true};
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
        for (const auto& [letters, language] :
             {std::pair{PieceLetters::turkish, tr}, std::pair{PieceLetters::english, en}}) {
          const auto written = move_notation(s->main_board, after->main_board, context, letters);
          ASSERT_TRUE(written) << from << "-" << to;
          SCOPED_TRACE(*written);
          const TypedMove read = read_typed_move(*s, *written, false, language);
          EXPECT_EQ(read.result, R::ok);
          EXPECT_EQ(read.from, from);
          EXPECT_EQ(read.to, to);
        }
        ++moves;
      }
    }
    EXPECT_GT(moves, 19);
  }
}

}  // namespace
}  // namespace zelvo
