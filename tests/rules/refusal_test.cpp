// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rules/legality.h"
#include "rules/notation.h"
#include "rules/refusal.h"
#include "test_boards.h"

namespace zelvo {
namespace {

using test::at;
using test::index_of;
using Pieces = std::vector<std::pair<const char*, Code>>;
using R = RefusalRule;
using namespace piece;

// Builds a state from pieces on an empty board and stores that board as history layer 0, so the
// history agrees with the position. The user's castling flags default to none set.
std::unique_ptr<BoardState> position(const Pieces& pieces, std::array<bool, 3> rights = {false, false, false}) {
  auto s = test::empty_game();
  for (const auto& [square, code] : pieces) at(s->main_board, square) = code;
  s->board_history[0] = s->main_board;
  s->user_castle = rights;
  return s;
}

// The full starting position, with the castling flags new_game sets.
std::unique_ptr<BoardState> start() { return test::new_game(); }

// White pawn on e5 beside a black pawn that came d7-d5 with the last move;
// `later` plays one more pair of moves first.
std::unique_ptr<BoardState> passed_pawn(Pieces extra, bool later) {
  // The base pieces. Entries in `extra` are appended after them and written later, so {"a1",
  // empty} removes this king when another one is placed.
  Pieces pieces = {{"a1", user_king}, {"e5", user_pawn}, {"d7", comp_pawn}, {"h8", comp_king}, {"h2", user_pawn},
                   {"a7", comp_pawn}};
  pieces.insert(pieces.end(), extra.begin(), extra.end());
  auto s = position(pieces);
  // Played through play_and_record, so the history holds d7-d5 as the latest ply. h2-h3 gives the
  // user a move first.
  test::play_and_record(*s, "h2", "h3");
  test::play_and_record(*s, "d7", "d5");
  // One more pair of moves means the double step is no longer the last move.
  if (later) {
    test::play_and_record(*s, "h3", "h4");
    test::play_and_record(*s, "a7", "a6");
  }
  return s;
}

// The same flags new_game gives both sides.
constexpr std::array<bool, 3> both_rights = {false, true, true};
// The king and both rooks stand on their home squares, with the computer's king out of the way on
// a8.
const Pieces castle_ready = {{"e1", user_king}, {"a1", user_rook}, {"h1", user_rook}, {"a8", comp_king}};
Pieces castle_with(Pieces extra) {
  Pieces p = castle_ready;
  p.insert(p.end(), extra.begin(), extra.end());
  return p;
}

// Each case builds its state through `make`, so every case starts fresh and cases share nothing.
struct Case {
  const char* what;
  std::function<std::unique_ptr<BoardState>()> make;
  const char* from;
  const char* to;
  R rule;
  const char* square;  // "" when the rule names none
  // The code expected on `square`. It is empty when no square is named or the square holds
  // nothing.
  Code piece_there;
  // Whether the user's king stood in check before the move.
  bool was_in_check = false;
};

// One refusal for each way the game's rule says no, checked against the
// rule itself: every case is a move the game refuses.
TEST(Refusal, EachRuleNamesWhatStopsTheMove) {
  // For example, "castling across an attacked square" names f1, which the rook on f8 watches. f1
  // itself holds nothing, so the expected code is empty.
  const Case cases[] = {
      {"empty start square", start, "e4", "e5", R::no_piece, "e4", empty},
      {"the computer's piece", start, "e7", "e5", R::not_your_piece, "e7", comp_pawn},
      {"onto an own piece", start, "d1", "d2", R::own_piece_on_target, "d2", user_pawn},
      {"a knight's wrong shape", start, "g1", "g3", R::cannot_move_that_way, "", empty},
      {"a pawn sideways onto nothing", start, "e2", "d3", R::cannot_move_that_way, "", empty},
      {"a pawn three squares", start, "e2", "e5", R::cannot_move_that_way, "", empty},
      {"a rook behind its pawn", start, "a1", "a3", R::path_blocked, "a2", user_pawn},
      {"a bishop behind its pawn", start, "f1", "c4", R::path_blocked, "e2", user_pawn},
      {"a pawn's double step over a piece",
       [] { return position({{"e1", user_king}, {"e2", user_pawn}, {"e3", comp_knight}, {"h8", comp_king}}); },
       "e2", "e4", R::path_blocked, "e3", comp_knight},
      {"a pawn straight onto a piece",
       [] { return position({{"e1", user_king}, {"e2", user_pawn}, {"e3", comp_knight}, {"h8", comp_king}}); },
       "e2", "e3", R::path_blocked, "e3", comp_knight},
      {"a pinned knight",
       [] { return position({{"e1", user_king}, {"e2", user_knight}, {"e8", comp_rook}, {"a8", comp_king}}); },
       "e2", "c3", R::king_exposed, "e8", comp_rook},
      {"the king onto a watched square",
       [] { return position({{"e1", user_king}, {"f8", comp_rook}, {"a8", comp_king}}); }, "e1", "f1",
       R::king_exposed, "f8", comp_rook},
      {"a move that ignores a check",
       [] { return position({{"e1", user_king}, {"a2", user_pawn}, {"b4", comp_bishop}, {"a8", comp_king}}); },
       "a2", "a3", R::king_exposed, "b4", comp_bishop, true},
      {"castling after the rook moved", [] { return position(castle_ready, {false, false, true}); }, "e1", "g1",
       R::castle_rights_lost, "", empty},
      {"castling after the king moved", [] { return position(castle_ready, {false, false, false}); }, "e1", "c1",
       R::castle_rights_lost, "", empty},
      {"castling past a bishop", [] { return position(castle_with({{"f1", user_bishop}}), both_rights); }, "e1",
       "g1", R::castle_piece_between, "f1", user_bishop},
      {"castling past a knight on b1",
       [] { return position(castle_with({{"b1", user_knight}}), both_rights); }, "e1", "c1",
       R::castle_piece_between, "b1", user_knight},
      {"castling across an attacked square",
       [] { return position(castle_with({{"f8", comp_rook}}), both_rights); }, "e1", "g1",
       R::castle_square_attacked, "f1", empty},
      {"castling onto an attacked square",
       [] { return position(castle_with({{"c8", comp_rook}}), both_rights); }, "e1", "c1",
       R::castle_square_attacked, "c1", empty},
      {"castling out of check", [] { return position(castle_with({{"e8", comp_rook}}), both_rights); }, "e1",
       "g1", R::castle_square_attacked, "e1", user_king, true},
      {"en passant a move too late", [] { return passed_pawn({}, true); }, "e5", "d6", R::en_passant_too_late,
       "d5", comp_pawn},
      {"en passant that opens the file to the king",
       [] { return passed_pawn({{"e1", user_king}, {"a1", empty}, {"e8", comp_rook}}, false); }, "e5", "d6",
       R::king_exposed, "e8", comp_rook},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = c.make();
    // A copy of the whole state, kept to prove that the explanation plays nothing.
    const BoardState before = *s;
    // The last argument tells whether the game is over; it is false for these cases.
    const Refusal r = explain_user_move(*s, index_of(c.from), index_of(c.to), false);
    EXPECT_EQ(r.rule, c.rule);
    // A case naming no square expects -1.
    EXPECT_EQ(r.square, *c.square ? index_of(c.square) : -1);
    EXPECT_EQ(r.piece, c.piece_there);
    EXPECT_EQ(r.was_in_check, c.was_in_check);
    // The refusal also names the dragged piece, read from the board as it was before the call.
    EXPECT_EQ(r.moving, before.main_board(test::row_of(c.from), test::col_of(c.from)));
    EXPECT_EQ(s->main_board, before.main_board);  // explaining plays nothing
    // Checks that the game's own rule refuses each case, so no case explains a move the game would
    // play.
    EXPECT_EQ(apply_user_move_rule(*s, index_of(c.from), index_of(c.to), false), MoveVerdict::refused);
  }
}

// Once the game is over, any real move gets game_over. Dropping a piece back on its own square is
// still allowed.
TEST(Refusal, TheGameOverComesBeforeEveryRule) {
  auto s = start();
  EXPECT_EQ(explain_user_move(*s, index_of("e2"), index_of("e4"), true).rule, R::game_over);
  EXPECT_EQ(explain_user_move(*s, index_of("e2"), index_of("e2"), true).rule, R::allowed);
}

// Every drag of a few positions: a reason exactly for the moves the rule
// refuses, including the b1 square the rule lets the computer reach and the
// en passant it judges with the passed pawn still standing.
TEST(Refusal, AgreesWithTheRuleOnEveryDrag) {
  // Four positions are checked: the start, a castling set-up with pieces that attack and block,
  // and the passed pawn both in reach and too late.
  std::vector<std::unique_ptr<BoardState>> positions;
  positions.push_back(start());
  positions.push_back(position(castle_with({{"b8", comp_rook}, {"d4", user_knight}, {"c6", comp_bishop}}),
                               both_rights));
  positions.push_back(passed_pawn({{"a5", user_king}, {"a1", empty}, {"h5", comp_rook}}, false));
  positions.push_back(passed_pawn({{"b2", user_queen}, {"g7", comp_queen}}, true));
  for (const auto& s : positions) {
    // The rule plays the moves it accepts, so it runs on a copy.
    auto trial = std::make_unique<BoardState>(*s);
    for (int from = 0; from < 64; ++from)
      for (int to = 0; to < 64; ++to) {
        // Dragging onto the same square is skipped, because it is never a move.
        if (from == to) continue;
        const bool refused = apply_user_move_rule(*trial, from, to, false) == MoveVerdict::refused;
        // An accepted move changed the copy, so the copy is reset from the untouched state. A
        // refused move is assumed to leave it as it was.
        if (!refused) *trial = *s;
        // Explained on the untouched state, so every pair is judged from the same position.
        const Refusal r = explain_user_move(*s, from, to, false);
        // A reason must be given exactly when the rule refuses the move.
        EXPECT_EQ(r.rule != R::allowed, refused) << square_name(index_col(from), index_row(from)) << "-" << square_name(index_col(to), index_row(to));
      }
  }
}

}  // namespace
}  // namespace zelvo
