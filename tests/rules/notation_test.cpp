// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "rules/notation.h"
#include "test_boards.h"

namespace zelvo {
namespace {

using test::at;
using test::col_of;
using test::row_of;

// A board from the placement field of a position record ("4k3/8/.../4K3"):
// capitals are the user's pieces, small letters the computer's.
BoardArray board_from(const std::string& placement) {
  // Every cell starts as frame, then the 8 by 8 inside is emptied, so only the border keeps the
  // frame code.
  BoardArray b;
  b.cells.fill(piece::frame);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) b(r, c) = piece::empty;
  // Placement begins at a8 and fills rank 8 first, as the record lists it.
  int row = 8, col = 1;
  for (char ch : placement) {
    if (ch == '/') {
      --row;
      col = 1;
    } else if (ch >= '1' && ch <= '8') {
      // A digit skips that many empty squares, so "4k3" puts the king on e8.
      col += ch - '0';
    } else {
      Code code = 0;
      // `| 0x20` lowercases an ASCII letter, so a letter and its capital pick the same computer
      // code.
      switch (ch | 0x20) {
        case 'p': code = piece::comp_pawn; break;
        case 'n': code = piece::comp_knight; break;
        case 'b': code = piece::comp_bishop; break;
        case 'r': code = piece::comp_rook; break;
        case 'q': code = piece::comp_queen; break;
        // Any letter not matched above becomes a king, 'k' included.
        default: code = piece::comp_king;
      }
      // Capitals sort below 'a' and are the user's. The user's code is the computer's code
      // negated, except for the king, which has a code of its own. For example, 'N' gives
      // comp_knight and then -comp_knight.
      if (ch < 'a') code = code == piece::comp_king ? piece::user_king : static_cast<Code>(-code);
      b(row, col++) = code;
    }
  }
  return b;
}

// Plays a move as the game would leave it in the history: a king's double
// step takes its rook along, a pawn's diagonal step onto an empty square
// takes the pawn beside, a pawn on its far row is a queen.
BoardArray played(BoardArray b, const char* from, const char* to) {
  // The move is given by square names and traced on a copy of the board.
  const int fc = col_of(from), fr = row_of(from), tc = col_of(to), tr = row_of(to);
  const Code moving = b(fr, fc);
  // A king moving two columns is castling. Going to column 7 moves the rook from 8 to 6, and
  // otherwise from 1 to 4; e1-c1 brings the a1 rook to d1.
  if ((moving == piece::user_king || moving == piece::comp_king) && std::abs(tc - fc) == 2) {
    const int rook_from = tc == 7 ? 8 : 1, rook_to = tc == 7 ? 6 : 4;
    b(fr, rook_to) = b(fr, rook_from);
    b(fr, rook_from) = piece::empty;
  }
  // Relies on the user's pawn being the negated computer pawn. It must run before the target is
  // written. A pawn changing column onto an empty square is en passant, and the taken pawn stands
  // on the start row in the target column, so e5-d6 empties d5.
  if (std::abs(moving) == piece::comp_pawn && fc != tc && b(tr, tc) == piece::empty) b(fr, tc) = piece::empty;
  b(tr, tc) = moving;
  b(fr, fc) = piece::empty;
  // Leaves a pawn on its far row as a queen before the boards are compared.
  promote_far_row_pawns(b);
  return b;
}

// Reads a castling field such as "KQkq" into four flags in the order K, Q, k, q. An empty string
// gives none.
CastlingRights rights(const std::string& k) {
  return {k.find('K') != std::string::npos, k.find('Q') != std::string::npos, k.find('k') != std::string::npos,
          k.find('q') != std::string::npos};
}

constexpr const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// Each case holds the board before the move, the side moving, the castling field and the en
// passant column. That column runs 1 to 8, or 0 for none. The expected text is given with both
// English and Turkish piece letters. The "user en passant" case uses column 4 because the d-pawn
// stands beside after its double step.
TEST(MoveNotation, OneCasePerKindOfMove) {
  const Side user = Side::user, comp = Side::computer;
  const struct {
    const char* what;
    const char* placement;
    Side mover;
    const char* castling;
    int en_passant_col;
    const char* from;
    const char* to;
    const char* english;
    const char* turkish;
  } cases[] = {
      {"pawn step", start, user, "KQkq", 0, "e2", "e4", "e4", "e4"},
      {"knight", start, user, "KQkq", 0, "g1", "f3", "Nf3", "Af3"},
      {"computer's knight", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", comp, "KQkq", 0, "b8", "c6", "Nc6",
       "Ac6"},
      {"pawn capture", "4k3/8/8/3p4/4P3/8/8/4K3", user, "", 0, "e4", "d5", "exd5", "exd5"},
      {"piece capture with check", "4k3/5p2/8/8/2B5/8/8/4K3", user, "", 0, "c4", "f7", "Bxf7+", "Fxf7+"},
      {"user castles king's side", "r3k2r/8/8/8/8/8/8/R3K2R", user, "KQkq", 0, "e1", "g1", "O-O", "O-O"},
      {"user castles queen's side", "r3k2r/8/8/8/8/8/8/R3K2R", user, "KQkq", 0, "e1", "c1", "O-O-O", "O-O-O"},
      {"computer castles king's side", "r3k2r/8/8/8/8/8/8/R3K2R", comp, "KQkq", 0, "e8", "g8", "O-O", "O-O"},
      {"computer castles queen's side", "r3k2r/8/8/8/8/8/8/R3K2R", comp, "KQkq", 0, "e8", "c8", "O-O-O", "O-O-O"},
      {"user en passant", "4k3/8/8/3pP3/8/8/8/4K3", user, "", 4, "e5", "d6", "exd6", "exd6"},
      {"computer en passant", "4k3/8/8/8/3pP3/8/8/4K3", comp, "", 5, "d4", "e3", "dxe3", "dxe3"},
      {"user pawn captures onto the far row", "r3k3/1P6/8/8/8/8/8/4K3", user, "", 0, "b7", "a8", "bxa8=Q+",
       "bxa8=V+"},
      {"computer pawn captures onto the far row", "4k3/8/8/8/8/8/1p6/R3K3", comp, "", 0, "b2", "a1", "bxa1=Q+",
       "bxa1=V+"},
      {"two knights: the file tells", "4k3/8/8/8/8/5N2/8/1N2K3", user, "", 0, "b1", "d2", "Nbd2", "Abd2"},
      {"two rooks on a file: the rank tells", "7k/8/8/8/8/4R3/8/4R1K1", user, "", 0, "e1", "e2", "R1e2", "K1e2"},
      {"three queens: the square tells", "8/7k/8/8/8/Q7/8/Q1Q4K", user, "", 0, "a1", "b2", "Qa1b2", "Va1b2"},
      {"a pinned rival needs no naming", "5r1k/8/8/8/8/5N2/8/1N3K2", user, "", 0, "b1", "d2", "Nd2", "Ad2"},
      {"king", "4k3/8/8/8/8/8/8/4K3", user, "", 0, "e1", "d2", "Kd2", "\xC5\x9E" "d2"},
      {"user mates", "6k1/5ppp/8/8/8/8/8/R5K1", user, "", 0, "a1", "a8", "Ra8#", "Ka8#"},
      {"computer mates", "r5k1/8/8/8/8/8/5PPP/6K1", comp, "", 0, "a8", "a1", "Ra1#", "Ka1#"},
      {"stalemate has no mark", "7k/8/8/6Q1/8/8/8/K7", user, "", 0, "g5", "g6", "Qg6", "Vg6"},
      {"a check the computer may give with its own king attacked", "rk5Q/p2R3p/1p1pn3/4p2P/4P3/3P4/2pq1PKP/8",
       comp, "", 0, "d2", "f2", "Qxf2+", "Vxf2+"},
  };
  for (const auto& c : cases) {
    // The board after the move comes from played, so castling, en passant and promotion look as
    // the history would hold them.
    const BoardArray before = board_from(c.placement);
    const BoardArray after = played(before, c.from, c.to);
    const MoveContext ctx{c.mover, rights(c.castling), c.en_passant_col};
    // value_or turns a missing notation into "(none)", so the failure shows as a readable
    // mismatch.
    EXPECT_EQ(move_notation(before, after, ctx, PieceLetters::english).value_or("(none)"), c.english) << c.what;
    EXPECT_EQ(move_notation(before, after, ctx, PieceLetters::turkish).value_or("(none)"), c.turkish) << c.what;
  }
}

// move_notation gives nothing unless exactly one move of the side in the context joins the two
// boards. Two moves give none, and so do no change at all and a piece placed where none could come
// from. The other side's move gives none as well.
TEST(MoveNotation, NoSingleMoveStartsANewSegment) {
  const BoardArray before = board_from(start);
  const MoveContext ctx{Side::user, rights("KQkq"), 0};
  const BoardArray two_moves = played(played(before, "e2", "e4"), "d2", "d4");
  EXPECT_FALSE(move_notation(before, two_moves, ctx, PieceLetters::english));
  EXPECT_FALSE(move_notation(before, before, ctx, PieceLetters::english));

  BoardArray placed = before;  // a set-up edit: a piece put where none could go
  at(placed, "e5") = piece::user_queen;
  at(placed, "d1") = piece::empty;
  EXPECT_FALSE(move_notation(before, placed, ctx, PieceLetters::english));

  // The computer's move is not the user's: the side decides.
  const BoardArray black_step = played(before, "e7", "e5");
  EXPECT_FALSE(move_notation(before, black_step, ctx, PieceLetters::english));
}

// joining_move finds the move between two boards and says separately whether standard chess allows
// it. The computer's check given while its own king is attacked is found but marked illegal. So is
// castling through f1, which the pawn on e2 covers. The coordinate text adds the promotion piece,
// as in "a7a8q".
TEST(MoveNotation, TellsWhereTheUsualRulesRefuseAMove) {
  const struct {
    const char* what;
    const char* placement;
    Side mover;
    const char* castling;
    const char* from;
    const char* to;
    bool legal;
    const char* coordinates;
  } cases[] = {
      {"an ordinary move", start, Side::user, "KQkq", "e2", "e4", true, "e2e4"},
      {"answering a check with a check", "rk5Q/p2R3p/1p1pn3/4p2P/4P3/3P4/2pq1PKP/8", Side::computer, "", "d2", "f2",
       false, "d2f2"},
      {"castling across a square a pawn covers", "4k3/8/8/8/8/8/4p3/4K2R", Side::user, "K", "e1", "g1", false,
       "e1g1"},
      {"castling with the way clear", "4k3/8/8/8/8/8/8/4K2R", Side::user, "K", "e1", "g1", true, "e1g1"},
      {"promotion", "4k3/P7/8/8/8/8/8/4K3", Side::user, "", "a7", "a8", true, "a7a8q"},
  };
  for (const auto& c : cases) {
    const BoardArray before = board_from(c.placement);
    const auto move = joining_move(before, played(before, c.from, c.to), MoveContext{c.mover, rights(c.castling), 0});
    // ASSERT ends the test when no move is found, before *move would be read.
    ASSERT_TRUE(move) << c.what;
    EXPECT_EQ(move->legal_in_standard_chess, c.legal) << c.what;
    EXPECT_EQ(coordinate_text(*move), c.coordinates) << c.what;
  }
}

// The column of a double step is given only when the side matches the mover. e2-e4 gives 5 and
// e2-e3 gives 0. c7-c5 gives 3 for the computer, but 0 when attributed to the user.
TEST(MoveNotation, EnPassantColumnFollowsADoubleStep) {
  const BoardArray before = board_from(start);
  EXPECT_EQ(en_passant_column(before, played(before, "e2", "e4"), Side::user), 5);
  EXPECT_EQ(en_passant_column(before, played(before, "e2", "e3"), Side::user), 0);
  EXPECT_EQ(en_passant_column(before, played(before, "c7", "c5"), Side::computer), 3);
  EXPECT_EQ(en_passant_column(before, played(before, "c7", "c5"), Side::user), 0);
}

}  // namespace
}  // namespace zelvo
