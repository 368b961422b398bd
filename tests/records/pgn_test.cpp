// SPDX-License-Identifier: GPL-3.0-or-later
// The PGN writer on histories built by hand, for what play through the
// command line cannot reach at will: a board rearranged in set-up mode, a
// computer move that standard chess refuses, a stalemated user. Each export
// must still be replayed whole by pgn-extract.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "records/fen.h"
#include "records/pgn.h"
#include "support/pgn_replay.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

struct History {
  std::unique_ptr<BoardHistory> layers = std::make_unique<BoardHistory>();
  std::unique_ptr<PlyRecords> records = std::make_unique<PlyRecords>();
  int n = -1;

  // The next ply: a position's placement, and the rights and game state
  // its record keeps.
  void add(const std::string& placement, const std::string& castling = "-", std::int16_t game_state = 0) {
    std::string error;
    const auto pos = read_fen(placement + " w " + castling + " - 0 1", error);
    ASSERT_TRUE(pos) << error;
    ++n;
    (*layers)[static_cast<std::size_t>(n)] = pos->board;
    PlyRecord& g = (*records)[static_cast<std::size_t>(n)];
    g = PlyRecord{pos->castling.comp_king_side, pos->castling.user_king_side, pos->castling.comp_queen_side,
             pos->castling.user_queen_side, game_state};
  }
  std::string pgn() const { return pgn_text(*layers, *records, n, PgnHeader{"Oyuncu", 2, "2026.12.14", {}}); }
};

std::string movetext(const std::string& pgn) {
  std::string text = pgn.substr(pgn.find("\n\n") + 2);
  for (char& ch : text)
    if (ch == '\n') ch = ' ';
  return text.substr(0, text.size() - 2);
}

class Pgn : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zelvo-pgn-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // pgn-extract must take the whole text and reach ply `ply` of the history.
  void expect_replays_to(const History& h, const std::string& pgn, int ply) {
    const test::Replay r = test::replay(dir, pgn);
    EXPECT_TRUE(r.accepted) << r.log << pgn;
    EXPECT_EQ(test::without_en_passant(r.fen), test::without_en_passant(fen_of_ply(*h.layers, *h.records, ply)));
  }

  fs::path dir;
};

TEST_F(Pgn, TagsOfANewGame) {
  History h;
  h.add("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "KQkq");
  h.add("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "KQkq");
  EXPECT_EQ(h.pgn(),
            "[Event \"Zelvo Satranç\"]\n[Site \"?\"]\n[Date \"2026.12.14\"]\n[Round \"-\"]\n"
            "[White \"Oyuncu\"]\n[Black \"Zelvo Satranç (Zor)\"]\n[Result \"*\"]\n\n1. e4 *\n\n");
}

TEST_F(Pgn, ASetUpEditStartsTheMovesAfresh) {
  History h;
  h.add("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "KQkq");
  h.add("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "KQkq");
  h.add("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR", "KQkq");
  // The user took the knight off g8 in set-up mode, then played Nf3.
  h.add("rnbqkb1r/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R", "KQkq");
  h.add("rnb1kb1r/pppp1ppp/5q2/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R", "KQkq");
  h.add("rnb1kb1r/pppp1ppp/5q2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R", "KQkq");
  const std::string pgn = h.pgn();
  EXPECT_NE(pgn.find("[SetUp \"1\"]\n[FEN \"rnbqkb1r/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 2\"]"),
            std::string::npos)
      << pgn;
  EXPECT_EQ(movetext(pgn), "{Tahta düzenlenmeden önceki hamleler: 1. e2e4 e7e5 2. (tahta düzenlendi)} 2... Qf6 3. Bc4 *");
  expect_replays_to(h, pgn, 5);
}

// After the user's ply 3 the player stepped back to it and moved again:
// White moves twice in a row, which a game record cannot hold.
TEST_F(Pgn, TheSameSideTwiceStartsTheMovesAfresh) {
  History h;
  h.add("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "KQkq");
  h.add("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "KQkq");
  h.add("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR", "KQkq");
  h.add("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R", "KQkq");
  h.add("rnbqkbnr/pppp1ppp/8/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R", "KQkq");
  h.add("r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R", "KQkq");
  const std::string pgn = h.pgn();
  EXPECT_NE(pgn.find("[FEN \"rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 1 2\"]"), std::string::npos)
      << pgn;
  EXPECT_EQ(movetext(pgn), "{Geri alınıp yeniden oynanmadan önceki hamleler: 1. e2e4 e7e5 2. g1f3} 2. d4 Nc6 *");
  expect_replays_to(h, pgn, 5);
  // The record of the last ply knows whose turn it is.
  EXPECT_EQ(fen_of_ply(*h.layers, *h.records, 5),
            "r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R w KQkq - 1 3");
}

TEST_F(Pgn, AMoveStandardChessRefusesEndsTheMoves) {
  History h;
  h.add("rk6/p2R2Qp/1p1pn3/4p2P/4P3/3P4/2pq1PKP/8");
  h.add("rk5Q/p2R3p/1p1pn3/4p2P/4P3/3P4/2pq1PKP/8");
  h.add("rk5Q/p2R3p/1p1pn3/4p2P/4P3/3P4/2p2qKP/8");  // Qxf2+ with its own king still attacked
  h.add("rk5Q/p2R3p/1p1pn3/4p2P/4P3/3P4/2p2K1P/8");
  const std::string pgn = h.pgn();
  EXPECT_EQ(movetext(pgn),
            "1. Qh8+ {Oyunun kurallarında oynanan, standart satrançta geçersiz hamle ve sonrası: 1... d2f2 2. "
            "g2f2} *");
  EXPECT_NE(pgn.find("[Result \"*\"]"), std::string::npos);
  expect_replays_to(h, pgn, 1);
}

TEST_F(Pgn, TheGameCountsAStalemateAsAWin) {
  History h;
  h.add("7k/8/8/3q3p/7P/8/8/1K6");
  h.add("7k/8/8/3q3p/7P/8/8/K7");
  h.add("7k/8/8/7p/7P/1q6/8/K7", "-", 9);
  const std::string pgn = h.pgn();
  EXPECT_EQ(movetext(pgn),
            "1. Ka1 Qb3 {Beyaz pat oldu; bu oyunun kurallarında hamle yapamayan taraf kaybeder.} 0-1");
  EXPECT_NE(pgn.find("[Result \"0-1\"]"), std::string::npos);
  expect_replays_to(h, pgn, 2);
}

}  // namespace
}  // namespace zelvo
