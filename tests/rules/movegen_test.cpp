// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rules/movegen.h"
#include "test_boards.h"

namespace zelvo {
namespace {

using test::at;

// Builds a square's name from a 1-based column and row. Column 5 and row 4 give 'a'+4 and '0'+4,
// which is "e4". Only columns and rows 1 to 8 give a real square name.
std::string square_name(int col, int row) {
  return std::string{static_cast<char>('a' + col - 1), static_cast<char>('0' + row)};
}

// Lists the squares piece_moves reports for the piece on `from`, in the order they are reported.
// The visitor is passed the target first and the origin last.
template <Side S>
std::vector<std::string> destinations(BoardArray& b, std::string_view from) {
  std::vector<std::string> out;
  const int fc = test::col_of(from), fr = test::row_of(from);
  piece_moves<S>(b, fc, fr, [&](int tc, int tr, int c, int r) {
    // Each call must name the square that was asked about, so no move of another piece slips into
    // the list.
    EXPECT_EQ(c, fc);
    EXPECT_EQ(r, fr);
    out.push_back(square_name(tc, tr));
  });
  return out;
}

// One case is a position built on an empty board from square and code pairs, the side asked to
// move, and that piece's targets in the exact order expected. An empty list means no move at all.
struct OrderCase {
  const char* what;
  std::vector<std::pair<const char*, Code>> pieces;
  Side side;
  const char* from;
  std::vector<std::string> expected;
};

// The lists are compared as vectors, so a correct move in the wrong place fails. The cases pin
// several orders. A pawn's double step comes before its single step. For both sides, captures go
// to the higher column first. A pawn on the a- or h-file never reports a frame cell.
TEST(PieceMoves, DestinationsInTheirFixedOrder) {
  using namespace piece;
  const std::vector<OrderCase> cases = {
      {"computer pawn, blocked two ahead", {{"e7", comp_pawn}, {"e5", user_pawn}}, Side::computer, "e7", {"e6"}},
      {"computer pawn, double step first", {{"e7", comp_pawn}}, Side::computer, "e7", {"e5", "e6"}},
      {"user pawn, double step first", {{"e2", user_pawn}}, Side::user, "e2", {"e4", "e3"}},
      {"user pawn off its start row", {{"e3", user_pawn}}, Side::user, "e3", {"e4"}},
      {"pawn blocked, captures right then left",
       {{"e4", user_pawn}, {"e5", comp_pawn}, {"d5", comp_knight}, {"f5", comp_rook}}, Side::user, "e4", {"f5", "d5"}},
      {"pawn never moves diagonally onto an empty square", {{"c3", user_pawn}, {"c4", comp_pawn}}, Side::user, "c3", {}},
      {"user pawn at the a-file edge ignores the frame", {{"a7", user_pawn}, {"b8", comp_queen}}, Side::user, "a7",
       {"a8", "b8"}},
      {"user pawn at the h-file edge ignores the frame", {{"h6", user_pawn}, {"h7", comp_pawn}}, Side::user, "h6", {}},
      {"computer pawn captures", {{"d4", comp_pawn}, {"c3", user_bishop}, {"e3", user_knight}}, Side::computer, "d4",
       {"d3", "e3", "c3"}},
      {"knight in a corner", {{"a1", user_knight}}, Side::user, "a1", {"c2", "b3"}},
      {"knight in the middle", {{"d4", comp_knight}}, Side::computer, "d4",
       {"f5", "f3", "b3", "b5", "e6", "c6", "e2", "c2"}},
      {"knight on the back row, own and enemy pieces",
       {{"g8", comp_knight}, {"e7", comp_pawn}, {"f6", user_pawn}}, Side::computer, "g8", {"h6", "f6"}},
      {"rook alone on a1", {{"a1", user_rook}}, Side::user, "a1",
       {"a2", "a3", "a4", "a5", "a6", "a7", "a8", "b1", "c1", "d1", "e1", "f1", "g1", "h1"}},
      {"bishop stops on an enemy and before its own piece",
       {{"d4", user_bishop}, {"f6", comp_pawn}, {"b2", user_pawn}}, Side::user, "d4",
       {"e5", "f6", "e3", "f2", "g1", "c5", "b6", "a7", "c3"}},
      {"queen: bishop's directions, then the rook's",
       {{"b2", comp_queen}, {"b4", comp_pawn}, {"c3", user_pawn}, {"d2", user_rook}, {"a3", comp_king}}, Side::computer,
       "b2", {"c3", "c1", "a1", "b3", "b1", "c2", "d2", "a2"}},
      {"user king, no castling move", {{"e1", user_king}, {"h1", user_rook}}, Side::user, "e1",
       {"f2", "d2", "e2", "d1", "f1"}},
      {"computer king on its back row", {{"e8", comp_king}, {"f7", user_pawn}, {"d8", comp_rook}}, Side::computer,
       "e8", {"d7", "f7", "e7", "f8"}},
      {"a piece of the other side", {{"e4", comp_queen}}, Side::user, "e4", {}},
      {"an empty square", {}, Side::computer, "e4", {}},
  };
  // Each case gets a fresh empty game, so no piece from an earlier case remains.
  for (const OrderCase& c : cases) {
    auto s = test::empty_game();
    for (const auto& [square, code] : c.pieces) at(s->main_board, square) = code;
    // Kept to prove that generating moves leaves the board as it was.
    const BoardArray before = s->main_board;
    // Side is a template argument, so the run-time side picks one of the two instantiations.
    const auto got = c.side == Side::user ? destinations<Side::user>(s->main_board, c.from)
                                          : destinations<Side::computer>(s->main_board, c.from);
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_EQ(s->main_board, before) << c.what;
  }
}

// Asks for moves from every frame cell of a full starting board. It walks rows 0 and 9 and columns
// 0 and 9, plus one step beyond them at -1 and 10. The visitor must never be called.
TEST(PieceMoves, FrameCellsYieldNothing) {
  auto s = test::new_game();
  int calls = 0;
  const auto count = [&calls](int, int, int, int) { ++calls; };
  for (int i = -1; i <= 10; ++i) {
    piece_moves<Side::computer>(s->main_board, i, 0, count);
    piece_moves<Side::user>(s->main_board, i, 9, count);
    piece_moves<Side::user>(s->main_board, 0, i, count);
    piece_moves<Side::computer>(s->main_board, 9, i, count);
  }
  EXPECT_EQ(calls, 0);
}

// On the starting board the computer's pawns reach every square of rows 6 and 5. Its knights reach
// a6, c6, f6 and h6, which lie in those rows too. A square reached twice, such as a6 by pawn and
// knight, still reads 1, so the mask marks squares and does not count them.
TEST(ReachMap, ComputerFromTheStartMarksRowsFiveAndSix) {
  auto s = test::new_game();
  // gen_comp_targets only adds marks, so the mask is emptied first.
  clear_target_mask(*s);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) gen_comp_targets(*s, s->main_board, c, r);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      EXPECT_EQ(s->target_mask(r, c), (r == 5 || r == 6) ? 1 : 0) << square_name(c, r);
  // The frame of the mask must stay as it was.
  EXPECT_TRUE(frame_intact(s->target_mask));
}

// Only moves are marked: d5 steps to d4 and g3 takes on h2. The g3 pawn is blocked at g2, and the
// empty squares the pawns cover stay unmarked. The user's pawns add nothing, so the sum is 2.
TEST(ReachMap, PawnsMarkMovesNotCovers) {
  auto s = test::empty_game();
  at(s->main_board, "d5") = piece::comp_pawn;  // covers c4 and e4, both empty
  at(s->main_board, "g3") = piece::comp_pawn;
  at(s->main_board, "h2") = piece::user_pawn;  // g3 can take it
  at(s->main_board, "g2") = piece::user_pawn;  // and is blocked by it
  clear_target_mask(*s);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) gen_comp_targets(*s, s->main_board, c, r);
  int marked = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) marked += s->target_mask(r, c);
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(at(s->target_mask, "d4"), 1);
  EXPECT_EQ(at(s->target_mask, "h2"), 1);
}

// Plays every move of the side to move, goes on with the other side from
// inside the visitor and takes the move back, the way the search does. Counts
// the leaves and notes any visit after which the board was not as before.
struct Perft {
  // Number of positions reached at depth 0.
  std::uint64_t leaves = 0;
  // Set once and never cleared, so a single bad restore anywhere in the tree shows.
  bool board_disturbed = false;

  template <Side S>
  void run(BoardArray& b, int depth) {
    // Each call lowers depth by one, so every full line of moves is counted once, here.
    if (depth == 0) {
      ++leaves;
      return;
    }
    constexpr Side next = S == Side::user ? Side::computer : Side::user;
    // A pawn reaching far_row becomes this side's queen, the way the game stores it.
    constexpr Code own_pawn = S == Side::user ? piece::user_pawn : piece::comp_pawn;
    constexpr Code own_queen = S == Side::user ? piece::user_queen : piece::comp_queen;
    constexpr int far_row = S == Side::user ? 8 : 1;
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c)
        piece_moves<S>(b, c, r, [&](int tc, int tr, int fc, int fr) {
          // The visitor changes the board while piece_moves is still walking it, so every cell
          // must be back before the visitor returns.
          const BoardArray before = b;
          const Code moving = b(fr, fc), captured = b(tr, tc);
          b(tr, tc) = moving;
          b(fr, fc) = piece::empty;
          // Undone by the two writes below. Putting `moving` back on the origin restores the pawn,
          // and putting `captured` back on the target removes the queen.
          if (tr == far_row && moving == own_pawn) b(tr, tc) = own_queen;
          run<next>(b, depth - 1);
          b(fr, fc) = moving;
          b(tr, tc) = captured;
          // Compares the whole array, frame included.
          if (!(b == before)) board_disturbed = true;
        });
  }
};

// Runs to depths 1 to 4 from the start, once with each side moving first. It counts leaves and
// checks that every nested make and unmake leaves the board as it was.
TEST(PieceMoves, NestedMakeUnmakeCountsAndRestoresEveryCell) {
  // This generator knows no check, castling or en passant, so from depth 4 on
  // the counts part from the usual ones; they are pinned as this generator's.
  const struct {
    int depth;
    std::uint64_t leaves;
  } table[] = {{1, 20}, {2, 400}, {3, 8902}, {4, 197742}};
  for (const auto& row : table) {
    auto s = test::new_game();
    const BoardArray start = s->main_board;
    Perft user_first;
    user_first.run<Side::user>(s->main_board, row.depth);
    EXPECT_EQ(user_first.leaves, row.leaves) << "depth " << row.depth;
    EXPECT_FALSE(user_first.board_disturbed);
    // This also makes the computer-first run below start from the same position.
    EXPECT_EQ(s->main_board, start);

    // The start is symmetric, so the computer moving first counts the same.
    Perft comp_first;
    comp_first.run<Side::computer>(s->main_board, row.depth);
    EXPECT_EQ(comp_first.leaves, row.leaves) << "depth " << row.depth;
    EXPECT_FALSE(comp_first.board_disturbed);
  }
}

}  // namespace
}  // namespace zelvo
