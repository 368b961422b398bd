// SPDX-License-Identifier: GPL-3.0-or-later
// zelvo-cli hint and review, run as the real program.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "support/cli_run.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder named from the process id and the test's name, so separate tests
// and concurrent runs never share a game file; game is the .zvc path inside it.
class CliCoach : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zelvo-cli-coach-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clearing first removes whatever a run that stopped before TearDown left behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
    game = (dir / "game.zvc").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  // Runs the real program in dir; paths are put in single quotes inside args by each caller.
  zelvo::test::CliRun cli(const std::string& args) { return zelvo::test::run_cli(dir, args); }
  fs::path dir;
  std::string game;
};

TEST_F(CliCoach, HintPrintsMoveReasonAndScore) {
  const struct {
    const char* fen;
    const char* out;
  } cases[] = {
      {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", "hint A1-A8\nreason Mat eder.\nscore mate 1\n"},
      {"8/8/8/8/8/1q6/2k5/K7 w - - 0 1", "hint -\nreason Yapacak hamleniz yok.\nscore mate 0\n"},
  };
  for (const auto& c : cases) {
    // from-fen writes the position to game and hint reads it back: the back-row rook gives "mate
    // 1", and a white side with no move prints "-" and "mate 0".
    ASSERT_EQ(cli("from-fen '" + std::string(c.fen) + "' '" + game + "'").status, 0);
    const auto hint = cli("hint '" + game + "'");
    EXPECT_EQ(hint.status, 0);
    EXPECT_EQ(hint.out, c.out) << c.fen;
  }
  const auto material = cli("from-fen '4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1' '" + game + "'");
  ASSERT_EQ(material.status, 0);
  const auto hint = cli("hint '" + game + "'");
  // The score here is a plain number that is not pinned, so a regex checks only the move and the
  // reason exactly.
  EXPECT_TRUE(std::regex_match(hint.out, std::regex("hint D2-D5\nreason Siyahın vezirini kazanır\\.\nscore [0-9]+\n")))
      << hint.out;
}

TEST_F(CliCoach, ReviewPrintsOneLinePerUserMove) {
  ASSERT_EQ(cli("new '" + game + "'").status, 0);
  // Three user moves e4, Qh5 and Qxf7, each answered at level 0.
  for (const char* move : {"e2 e4", "d1 h5", "h5 f7"}) ASSERT_EQ(cli("play '" + game + "' " + move + " --level 0").status, 0);
  const auto review = cli("review '" + game + "'");
  ASSERT_EQ(review.status, 0);
  std::istringstream lines(review.out);
  const std::regex line("ply ([0-9]+) (\\S+) (\\?\\?|\\?|\\?!|-) (\\S+) (-?[0-9]+|mate -?[0-9]+)");
  int count = 0;
  for (std::string text; std::getline(lines, text); ++count) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, line)) << text;
    EXPECT_EQ(std::stoi(m[1]), 2 * count + 1);
    // A best move is printed exactly when the move gets a mark; "-" stands for both.
    EXPECT_EQ(m[3] == "-", m[4] == "-") << text;
  }
  EXPECT_EQ(count, 3);
  EXPECT_EQ(review.out.rfind("ply 1 e4 ", 0), 0u) << review.out;
}

TEST_F(CliCoach, UsageAndUnreadableGames) {
  // Status 2 for a missing argument, an extra one, or a game file that does not exist.
  EXPECT_EQ(cli("hint").status, 2);
  EXPECT_EQ(cli("review '" + game + "' extra").status, 2);
  EXPECT_EQ(cli("review '" + (dir / "missing.zvc").string() + "'").status, 2);
}

}  // namespace
