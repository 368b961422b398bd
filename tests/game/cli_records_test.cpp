// SPDX-License-Identifier: GPL-3.0-or-later
// zelvo-cli pgn, fen and from-fen, run as the real program on games played
// through new/play. Every exported game is replayed by pgn-extract, which
// must accept it whole and reach the position our own FEN gives.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/pgn_replay.h"

namespace {

namespace fs = std::filesystem;

using zelvo::test::CliRun;
using zelvo::test::read_file;
using zelvo::test::replay;
using zelvo::test::Replay;
using zelvo::test::without_en_passant;

// Each test gets its own directory, named by process id and test name, so concurrent runs and
// different tests never share a game file; `game` is the save path inside it.
class CliRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zelvo-cli-records-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A directory left over from an interrupted run is cleared first, so no old game can make a
    // command succeed or fail here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    game = (dir / "game.zvc").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // The arguments travel as one string, so callers wrap paths and FEN records in single quotes.
  CliRun cli(const std::string& args) { return zelvo::test::run_cli(dir, args); }

  fs::path dir;
  std::string game;
};

// Each game is set up, played one `play` call at a time, and exported. The movetext is checked,
// pgn-extract must replay it to our own FEN, and `from-pgn` must bring it back with the same FEN
// at every ply and the same export.
TEST_F(CliRecords, PlayedGamesExportAndReplay) {
  const struct {
    const char* what;
    const char* fen;  // empty: a new game
    const char* level;
    std::vector<const char*> moves;
    const char* movetext;  // how the moves and result must read
    // Example: in the stalemate game the computer's last ply has no move, so pgn-extract stops one
    // ply short of the end (ply 3 of 4).
    int replayed_back;     // plies from the end to the position pgn-extract reaches
  } games[] = {
      {"a new game with the user's short castling", "", "0",
       {"52 36", "g1 f3", "f1 c4", "e1 g1", "d2 d4"},
       "1. e4 e5 2. Nf3 d6 3. Bc4 Nf6 4. O-O Nxe4 5. d4 exd4 *", 0},
      {"long castling by the user, short by the computer", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1",
       "0", {"e1 c1", "h2 h3", "g2 g3", "a2 a3"}, "1. O-O-O O-O 2. h3 d6 3. g3 h6 4. a3 Rab8 *", 0},
      {"en passant, then the computer stalemated", "7k/3p1K2/6P1/4P3/8/8/P7/8 w - - 0 1", "0",
       {"a2 a3", "e5 d6"},
       "1. a3 d5 2. exd6 {Siyah pat oldu; bu oyunun kurallarında hamle yapamayan taraf kaybeder.} 1-0", 1},
      {"both sides promote capturing", "r6k/1P6/8/8/8/8/6p1/4K2R w K - 0 1", "0", {"b7 a8", "a8 a7", "e1 d2"},
       "1. bxa8=Q+ Kg7 2. Qa7+ Kf6 3. Kd2 gxh1=Q *", 0},
      {"the computer mates", "1r4k1/8/8/8/8/P7/5PPP/6K1 w - - 0 1", "1", {"a3 a4"}, "1. a4 Rb1# 0-1", 0},
  };
  for (const auto& g : games) {
    SCOPED_TRACE(g.what);
    // An empty `fen` starts from `new`; anything else goes through `from-fen`.
    if (*g.fen) ASSERT_EQ(cli("from-fen '" + std::string(g.fen) + "' '" + game + "'").status, 0);
    else ASSERT_EQ(cli("new '" + game + "'").status, 0);
    for (const char* move : g.moves) {
      const CliRun played = cli("play '" + game + "' " + move + " --level " + g.level);
      ASSERT_EQ(played.status, 0) << played.err;
    }

    const CliRun pgn = cli("pgn '" + game + "' --level " + g.level);
    ASSERT_EQ(pgn.status, 0) << pgn.err;
    // The first blank line ends the tag pairs, so what follows is the movetext alone.
    std::string movetext = pgn.out.substr(pgn.out.find("\n\n") + 2);
    // Line breaks become spaces, so the comparison ignores where the export wraps. The export's
    // two closing line breaks become the two spaces added on the next line.
    for (char& ch : movetext)
      if (ch == '\n') ch = ' ';
    EXPECT_EQ(movetext, std::string(g.movetext) + "  ");
    // A FEN tag is written exactly when the game began from `from-fen`.
    EXPECT_EQ(pgn.out.find("[FEN ") != std::string::npos, *g.fen != 0);

    // Every `play` call counts as two plies, the user's move and the computer's reply, even when
    // the reply is empty as after mate or stalemate. Example: two moves give 4 plies.
    const int plies = 2 * static_cast<int>(g.moves.size());
    const CliRun fen = cli("fen '" + game + "' --ply " + std::to_string(plies - g.replayed_back));
    ASSERT_EQ(fen.status, 0) << fen.err;
    const Replay r = replay(dir, pgn.out);
    EXPECT_TRUE(r.accepted) << r.log << pgn.out;
    EXPECT_EQ(without_en_passant(r.fen), without_en_passant(fen.out)) << pgn.out;

    // Brought back in, the export gives the same history.
    const std::string exported = (dir / "exported.pgn").string(), back = (dir / "back.zvc").string();
    std::ofstream(exported, std::ios::binary) << pgn.out;
    const CliRun in = cli("from-pgn '" + exported + "' '" + back + "' --level " + g.level);
    ASSERT_EQ(in.status, 0) << in.err;
    // `from-pgn` reports the plies it took, and they must match the played count, empty final ply
    // included.
    EXPECT_EQ(in.out, "plies " + std::to_string(plies) + "\n");
    // Plies run from 0 to `plies` inclusive, so the starting position is compared too.
    for (int ply = 0; ply <= plies; ++ply)
      EXPECT_EQ(cli("fen '" + back + "' --ply " + std::to_string(ply)).out,
                cli("fen '" + game + "' --ply " + std::to_string(ply)).out) << ply;
    EXPECT_EQ(cli("pgn '" + back + "' --level " + g.level).out, pgn.out);
  }
}

TEST_F(CliRecords, FromPgnTellsWhereItStopped) {
  const std::string file = (dir / "games.pgn").string();
  // Two games in one file. In the first, Ke3 cannot follow 1. e4 e5, so the import stops after 2
  // plies. The second game opens with the illegal 1. e5.
  std::ofstream(file, std::ios::binary) << "1. e4 e5 2. Ke3 *\n\n1. e5 *\n";
  const CliRun stopped = cli("from-pgn '" + file + "' '" + game + "'");
  EXPECT_EQ(stopped.status, 0) << stopped.err;
  // A stop part-way still exits with 0: the plies before it are kept, and the stop is named with
  // its move.
  EXPECT_EQ(stopped.out, "plies 2\nstopped 2. Ke3 illegal\n");

  // Game 2 has no legal first move, games 3 and 0 are not in the file, and level 5 is out of
  // range. Each is refused with status 2.
  for (const char* args : {"--game 2", "--game 3", "--game 0", "--level 5"}) {
    // The file is removed before each run, so the `exists` check reflects only that run.
    fs::remove(game);
    const CliRun refused = cli("from-pgn '" + file + "' '" + game + "' " + args);
    EXPECT_EQ(refused.status, 2) << args;
    EXPECT_FALSE(fs::exists(game)) << args;
  }
  EXPECT_EQ(cli("from-pgn '" + file + "' '" + game + "' --game 2").err,
            "zelvo-cli: not even the first move can be taken: stopped 1. e5 illegal\n");
}

TEST_F(CliRecords, FromFenKeepsEnPassantAndCounters) {
  const std::string fen = "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3";
  ASSERT_EQ(cli("from-fen '" + fen + "' '" + game + "'").status, 0);
  EXPECT_EQ(cli("fen '" + game + "'").out, fen + "\n");
  // `rfind(x, 0) == 0` is a starts-with test: the legal-move answer must begin with the en passant
  // verdict.
  EXPECT_EQ(cli("legal '" + game + "' e5 d6").out.rfind("accepted en_passant", 0), 0u);
  const std::string counters = "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 7 31";
  ASSERT_EQ(cli("from-fen '" + counters + "' '" + game + "'").status, 0);
  EXPECT_EQ(cli("fen '" + game + "'").out, counters + "\n");
  ASSERT_EQ(cli("play '" + game + "' e1 d1 --level 0").status, 0);
  // The move counters carry into the export: the fullmove number 31 from the record numbers the
  // first move.
  EXPECT_NE(cli("pgn '" + game + "'").out.find("\n31. Kd1 "), std::string::npos);
}

TEST_F(CliRecords, FenOfAnyPly) {
  ASSERT_EQ(cli("new '" + game + "'").status, 0);
  ASSERT_EQ(cli("play '" + game + "' e2 e4 --level 0").status, 0);
  EXPECT_EQ(cli("fen '" + game + "' --ply 0").out, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n");
  EXPECT_EQ(cli("fen '" + game + "' --ply 1").out, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\n");
  EXPECT_EQ(cli("fen '" + game + "'").out, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2\n");
  // After one `play` call the game holds plies 0 to 2, so ply 3 is out of range.
  const CliRun beyond = cli("fen '" + game + "' --ply 3");
  EXPECT_EQ(beyond.status, 2);
  EXPECT_EQ(beyond.err, "zelvo-cli: --ply must be a ply of the game, 0..2: 3\n");
}

TEST_F(CliRecords, FromFenRefusesWithoutWriting) {
  const struct {
    const char* fen;
    const char* reason;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4K3 b - - 0 1", "Black is to move"},
      {"8/8/8/8/8/8/8/4K3 w - - 0 1", "each side needs exactly one king (White has 1, Black 0)"},
      {"4k3/8/8/8/8/8/8/4K3 w -", "has 6 fields"},
      {"4k3/8/8/8/8/8/8/4K3 x - - 0 1", "the side to move must be 'w'"},
      {"4k3/8/8/9/8/8/8/4K3 w - - 0 1", "'9', which is no piece"},
      {"4k3/8/8/8/8/8/8/4K3/8 w - - 0 1", "does not hold 8 squares"},
      {"4k3/8/8/8/8/8/8/4K3 w K - 0 1", "castling right 'K' without its king and rook"},
      {"4k3/8/8/8/8/8/8/4K3 w - e4 0 1", "the en passant field"},
      {"4k3/8/8/8/8/8/8/4K3 w - - x 1", "the move counters"},
      {"P3k3/8/8/8/8/8/8/4K3 w - - 0 1", "a pawn stands on the first or last rank"},
  };
  for (const auto& c : cases) {
    const CliRun run = cli("from-fen '" + std::string(c.fen) + "' '" + game + "'");
    EXPECT_EQ(run.status, 2) << c.fen;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.fen << "\n" << run.err;
    EXPECT_EQ(run.err.rfind("zelvo-cli: the FEN record is refused: ", 0), 0u) << run.err;
    // A refused record must not create the game file.
    EXPECT_FALSE(fs::exists(game)) << c.fen;
  }

  // An accepted record becomes ply 0 with its rights, and gives itself back.
  const std::string fen = "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1";
  ASSERT_EQ(cli("from-fen '" + fen + "' '" + game + "'").status, 0);
  EXPECT_EQ(cli("fen '" + game + "'").out, fen + "\n");
}

TEST_F(CliRecords, SquareNamesHelpAndVersion) {
  ASSERT_EQ(cli("new '" + game + "'").status, 0);
  // 52 and 36 are the numeric forms of e2 and e4; names in either case must give the same answer.
  EXPECT_EQ(cli("legal '" + game + "' e2 e4").out, cli("legal '" + game + "' 52 36").out);
  EXPECT_EQ(cli("legal '" + game + "' E2 E4").out, cli("legal '" + game + "' 52 36").out);
  EXPECT_EQ(cli("legal '" + game + "' e9 e4").status, 2);

  const CliRun help = cli("--help");
  EXPECT_EQ(help.status, 0);
  // With no command the usage goes to standard error with status 2. Both it and `--help` must
  // mention every command.
  const CliRun usage = cli("");
  EXPECT_EQ(usage.status, 2);
  for (const char* command :
       {"legal", "turn", "new", "play", "pgn", "fen", "from-fen", "from-pgn", "--help", "--version"}) {
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
    EXPECT_NE(usage.err.find(command), std::string::npos) << command;
  }
  // `ZELVO_VERSION` is joined to the surrounding literals at compile time, so it must be a string
  // literal.
  EXPECT_EQ(cli("--version").out, "zelvo-cli " ZELVO_VERSION "\n");
}

}  // namespace
