// SPDX-License-Identifier: GPL-3.0-or-later
// The PGN reader: the move forms it reads, and files as other programs
// write them (several games, byte order mark, Latin-1, mixed line ends,
// comments, variations, escape lines, NUL bytes).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/pgn_reader.h"

namespace zelvo {
namespace {

using Kind = MovePattern::Kind;

// Columns and rows run from 1 (a = 1, h = 8), with 0 where the token gives none; "exd5" gives
// from_col 5, to_col 4, to_row 5.
TEST(PgnReader, MoveForms) {
  const struct {
    const char* token;
    Kind kind;
    char piece;
    int from_col, from_row, to_col, to_row;
    char promotion;
  } cases[] = {
      {"e4", Kind::san, 'P', 0, 0, 5, 4, 0},
      {"exd5", Kind::san, 'P', 5, 0, 4, 5, 0},
      {"exd6e.p.", Kind::san, 'P', 5, 0, 4, 6, 0},
      {"Nbd2", Kind::san, 'N', 2, 0, 4, 2, 0},
      {"R1a3+", Kind::san, 'R', 0, 1, 1, 3, 0},
      {"Qh4xe1#", Kind::san, 'Q', 8, 4, 5, 1, 0},
      {"e8=Q", Kind::san, 'P', 0, 0, 5, 8, 'Q'},
      {"exd8N!?", Kind::san, 'P', 5, 0, 4, 8, 'N'},
      {"O-O", Kind::castle_king_side, 'P', 0, 0, 0, 0, 0},
      {"0-0-0+", Kind::castle_queen_side, 'P', 0, 0, 0, 0, 0},
      {"e2e4", Kind::coordinates, 'P', 5, 2, 5, 4, 0},
      {"e2-e4", Kind::coordinates, 'P', 5, 2, 5, 4, 0},
      {"d4xe5", Kind::coordinates, 'P', 4, 4, 5, 5, 0},
      {"e7e8q", Kind::coordinates, 'P', 5, 7, 5, 8, 'Q'},
      {"e7e8Q", Kind::coordinates, 'P', 5, 7, 5, 8, 'Q'},
      {"e7e8=R", Kind::coordinates, 'P', 5, 7, 5, 8, 'R'},
      {"e1g1", Kind::coordinates, 'P', 5, 1, 7, 1, 0},
      {"Ng1-f3", Kind::san, 'N', 7, 1, 6, 3, 0},
      {"Ke8=Q", Kind::unreadable, 'P', 0, 0, 0, 0, 0},
      {"e9", Kind::unreadable, 'P', 0, 0, 0, 0, 0},
      {"--", Kind::unreadable, 'P', 0, 0, 0, 0, 0},
      {"Af3", Kind::unreadable, 'P', 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    const MovePattern p = read_move_pattern(c.token);
    EXPECT_EQ(p.kind, c.kind);
    // Skipping on a wrong kind avoids a run of follow-on failures, and an unreadable token has no
    // fields to check.
    if (p.kind != c.kind || c.kind == Kind::unreadable) continue;
    // Only the algebraic form names its piece; for the other kinds the piece field is left
    // unchecked.
    if (c.kind == Kind::san) {
      EXPECT_EQ(p.piece, c.piece);
    }
    EXPECT_EQ(p.from_col, c.from_col);
    EXPECT_EQ(p.from_row, c.from_row);
    EXPECT_EQ(p.to_col, c.to_col);
    EXPECT_EQ(p.to_row, c.to_row);
    EXPECT_EQ(p.promotion, c.promotion);
  }
}

std::vector<std::string> main_line(const PgnFile& file, std::size_t game) {
  std::vector<std::string> moves;
  // at() throws for a game index the file does not have.
  for (const PgnMove& m : pgn_main_line(file, file.games.at(game), 1000)) moves.push_back(m.text);
  return moves;
}

TEST(PgnReader, FilesOfOtherPrograms) {
  // Game one has a byte order mark, an escaped quote in a tag, CRLF and lone CR line ends, a brace
  // comment holding "(", a ";" comment hiding "2. d4", nested variations, "$14", "3.Bb5" with no
  // space and a "%" line hiding "4. d4"; game two has no tags, and game three has tags and only
  // "*".
  const std::string text =
      "\xEF\xBB\xBF[Event \"Kul\xC3\xBC\x70\"]\r\n[White \"Ay\\\"\xC5\x9F\x65\"]\n[Black \"B\"]\r\n[Result \"1-0\"]\r\n\r\n"
      "1. e4 {a comment (with a bracket} e5 ; to the end of the line 2. d4\r"
      "2. Nf3 (2. f4 exf4 (2... d5 3. exd5) 3. Nf3) 2... Nc6 $14 3.Bb5 a6\n"
      "% an escaped line 4. d4\n"
      "4. Ba4 1-0\n\n"
      "1. d4 d5 *\n"
      "[Event \"third\"]\n\n*\n";
  const PgnFile file = read_pgn_text(text);
  ASSERT_EQ(file.games.size(), 3u);
  EXPECT_EQ(file.games[0].event, "Kulüp");
  EXPECT_EQ(file.games[0].white, "Ay\"şe");
  EXPECT_EQ(file.games[0].result, "1-0");
  // Only main-line moves are counted: seven plies, with none taken from the variations or the
  // comments.
  EXPECT_EQ(file.games[0].plies, 7);
  EXPECT_EQ(main_line(file, 0), (std::vector<std::string>{"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4"}));
  EXPECT_EQ(main_line(file, 1), (std::vector<std::string>{"d4", "d5"}));
  EXPECT_EQ(file.games[1].result, "*");
  EXPECT_EQ(file.games[2].event, "third");
  EXPECT_EQ(file.games[2].plies, 0);

  // Latin-1 becomes UTF-8; NUL bytes and broken sequences do no harm.
  const char latin_text[] = "[White \"M\xFCller\"]\n\n1. e4\0 e5 *";
  // sizeof minus 1 drops only the final terminator and keeps the NUL inside the text, which
  // building the string from a C string would cut off.
  const PgnFile latin = read_pgn_text(std::string(latin_text, sizeof latin_text - 1));
  ASSERT_EQ(latin.games.size(), 1u);
  EXPECT_EQ(latin.games[0].white, "Müller");
  EXPECT_EQ(main_line(latin, 0), (std::vector<std::string>{"e4", "e5"}));

  // A variation never closed ends at the next game's tags.
  const PgnFile unclosed = read_pgn_text("1. e4 (1. d4 d5\n[Event \"next\"]\n\n1. c4 *\n");
  ASSERT_EQ(unclosed.games.size(), 2u);
  // The tags of the second game close the open variation, so "c4" belongs to that game.
  EXPECT_EQ(main_line(unclosed, 1), (std::vector<std::string>{"c4"}));

  // Results with no game before them start nothing.
  const PgnFile results = read_pgn_text("* 1-0 e4 e5\n[Event \"x\"]\n\n*\n");
  ASSERT_EQ(results.games.size(), 2u);
  // The leading "*" and "1-0" start no game, so "e4 e5" make up the first game.
  EXPECT_EQ(main_line(results, 0), (std::vector<std::string>{"e4", "e5"}));

  EXPECT_TRUE(looks_like_pgn("1. e4 e5"));
  EXPECT_FALSE(looks_like_pgn("merhaba dünya"));
}

}  // namespace
}  // namespace zelvo
