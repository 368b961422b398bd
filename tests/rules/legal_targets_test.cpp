// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/legal_targets.h"
#include "rules/legality.h"
#include "test_boards.h"

namespace zelvo {
namespace {

using test::at;
using test::index_of;
using Pieces = std::vector<std::pair<const char*, Code>>;
using Names = std::set<std::string>;

// Turns an index back into a square name; for example, 63 gives column 8 and row 1, so h1.
std::string name_of(int index) {
  return {static_cast<char>('a' + index_col(index) - 1), static_cast<char>('0' + index_row(index))};
}

// "f3", or "xd5" for a capture.
Names target_names(const BoardState& s, const char* from) {
  // The names are collected into a set, so the comparison ignores the order in which
  // user_legal_targets lists its targets.
  Names names;
  for (const LegalTarget& t : user_legal_targets(s, index_of(from)))
    names.insert((t.capture ? "x" : "") + name_of(t.square));
  return names;
}

// Places the pieces on the empty test game and makes the result history layer 0 as well, since en
// passant is judged from the history layers.
std::unique_ptr<BoardState> position(const Pieces& pieces) {
  auto s = test::empty_game();
  for (const auto& [square, code] : pieces) at(s->main_board, square) = code;
  s->board_history[0] = s->main_board;
  return s;
}

// Castling shows up as the king's own target squares c1 and g1, and captures carry the x. Listing
// must change neither the board nor the castling rights, which the loop checks after each case.
TEST(LegalTargets, ListWhatTheRuleAccepts) {
  using namespace piece;
  const struct {
    const char* what;
    Pieces pieces;
    const char* from;
    Names expected;
  } cases[] = {
      {"both castlings on the king's target squares",
       {{"e1", user_king}, {"a1", user_rook}, {"h1", user_rook}, {"a8", comp_king}},
       "e1", {"c1", "d1", "d2", "e2", "f1", "f2", "g1"}},
      {"no castling through an attacked square",
       {{"e1", user_king}, {"h1", user_rook}, {"f8", comp_rook}, {"a8", comp_king}},
       "e1", {"d1", "d2", "e2"}},
      {"a pinned bishop stays",
       {{"e1", user_king}, {"e2", user_bishop}, {"e8", comp_rook}, {"a8", comp_king}},
       "e2", {}},
      {"a pinned rook moves along the pin and takes the pinner",
       {{"e1", user_king}, {"e3", user_rook}, {"e8", comp_rook}, {"a8", comp_king}},
       "e3", {"e2", "e4", "e5", "e6", "e7", "xe8"}},
      {"in check only what ends it",
       {{"e1", user_king}, {"b4", user_bishop}, {"a1", user_rook}, {"e8", comp_rook}, {"a8", comp_king}},
       "b4", {"e7"}},
      {"a pawn's step, double step and capture; no capture straight on",
       {{"e1", user_king}, {"d2", user_pawn}, {"c3", comp_knight}, {"e3", comp_pawn}, {"a8", comp_king}},
       "d2", {"d3", "d4", "xc3", "xe3"}},
      {"a knight in the corner; its own pieces are no target",
       {{"e1", user_king}, {"h1", user_knight}, {"g3", user_pawn}, {"a8", comp_king}},
       "h1", {"f2"}},
      {"an empty square has none", {{"e1", user_king}, {"a8", comp_king}}, "d4", {}},
      {"a computer piece has none", {{"e1", user_king}, {"a8", comp_king}}, "a8", {}},
  };
  for (const auto& c : cases) {
    auto s = position(c.pieces);
    const BoardState before = *s;
    EXPECT_EQ(target_names(*s, c.from), c.expected) << c.what;
    EXPECT_EQ(s->main_board, before.main_board) << c.what;
    EXPECT_EQ(s->user_castle, before.user_castle) << c.what;
  }
}

// The d7 pawn's double step was the last ply, so d6 is listed as a capture even though d6 itself
// is empty. In the second game the same pawn arrived two plies earlier, and only e6 remains.
TEST(LegalTargets, EnPassantByTheTwoPliesBackRule) {
  // The computer's pawn came from d7 in the ply just played: taken in passing.
  auto s = test::new_game();
  for (auto [from, to] : {std::pair{"e2", "e4"}, {"a7", "a6"}, {"e4", "e5"}, {"d7", "d5"}})
    test::play_and_record(*s, from, to);
  EXPECT_EQ(target_names(*s, "e5"), (Names{"e6", "xd6"}));

  // It arrived two plies earlier: too late.
  auto late = test::new_game();
  for (auto [from, to] : {std::pair{"e2", "e4"}, {"d7", "d5"}, {"e4", "e5"}, {"a7", "a6"}})
    test::play_and_record(*late, from, to);
  EXPECT_EQ(target_names(*late, "e5"), (Names{"e6"}));
}

// For every pair of squares the listing must agree with apply_user_move_rule outside set-up mode.
// Each trial runs on a fresh copy, because an accepted move changes the state it is played on.
TEST(LegalTargets, EveryTargetIsADropTheRulePlays) {
  auto s = test::new_game();
  for (auto [from, to] : {std::pair{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "c4"}})
    test::play_and_record(*s, from, to);
  for (int from = 0; from < 64; ++from) {
    const auto targets = user_legal_targets(*s, from);
    for (int to = 0; to < 64; ++to) {
      auto trial = std::make_unique<BoardState>(*s);
      const bool listed = std::any_of(targets.begin(), targets.end(), [to](const LegalTarget& t) { return t.square == to; });
      // A pair counts as played only for a user piece (negative code) leaving its own square.
      // Every other pair must have nothing listed.
      const bool played = from != to && piece_at(*s, from) < 0 &&
                          apply_user_move_rule(*trial, from, to, false) != MoveVerdict::refused;
      EXPECT_EQ(listed, played) << name_of(from) << "-" << name_of(to);
    }
  }
}

}  // namespace
}  // namespace zelvo
