// SPDX-License-Identifier: GPL-3.0-or-later
// zelvo-cli turn, run as the real program on saved games made here.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "records/saved_game.h"
#include "positions.h"
#include "support/cli_run.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;
using test::Diagram;

using test::CliRun;

// Each test runs in its own folder under the test temp folder, named after the test, holding a
// single game.zvc.
class CliTurn : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("zelvo_cli_turn_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier, interrupted run of the same test left.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A saved game whose last layer (ply n) holds the diagram.
  std::string save(const Diagram& rows, int n, bool comp_castle = false) {
    // game_at fills the board history so that layer n holds the diagram; the turn plays from that
    // layer.
    auto s = test::game_at(rows, n);
    auto records = std::make_unique<PlyRecords>();
    (*records)[n].comp_castle1 = (*records)[n].comp_castle2 = comp_castle;
    const fs::path path = dir_ / "game.zvc";
    // EXPECT rather than ASSERT because this returns a value; a failed write still yields the
    // path, and the turn then fails on it.
    EXPECT_TRUE(write_game_file(path.string(), n, s->board_history, *records));
    return path.string();
  }

  // Every call is prefixed with the turn command.
  CliRun run(const std::string& args) { return test::run_cli(dir_, "turn " + args); }

  // The value of the line starting with `key`.
  static std::string line(const std::string& out, const std::string& key) {
    // Returns the text after "key "; the space makes the whole key match, and "<missing>" makes an
    // absent line fail the comparison readably.
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
      if (l.rfind(key + " ", 0) == 0) return l.substr(key.size() + 1);
    return "<missing>";
  }

  fs::path dir_;
};

TEST_F(CliTurn, AnswersTheKingsPawn) {
  const CliRun r = run(save({"rnbqkbnr", "pppppppp", "........", "........", "....P...", "........", "PPPP.PPP",
                             "RNBQKBNR"},
                            1));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // After 1.e4 there are 20 candidates and the reply is E7-E5. The board prints the computer's
  // back row first, with its pieces positive (king 15000) and the user's negative (king -10000):
  // the fourth row has 10 on the e-file for e5, the fifth -10 for e4.
  EXPECT_EQ(r.out,
            "root_count 20\n"
            "best_score 4990.000000\n"
            "best_index 1\n"
            "fallback 0\n"
            "outcome played\n"
            "game_state 1\n"
            "check 0\n"
            "events announce6,sound:adim.wav\n"
            "board\n"
            "50 30 32 90 15000 32 30 50\n"
            "10 10 10 10 0 10 10 10\n"
            "0 0 0 0 0 0 0 0\n"
            "0 0 0 0 10 0 0 0\n"
            "0 0 0 0 -10 0 0 0\n"
            "0 0 0 0 0 0 0 0\n"
            "-10 -10 -10 -10 0 -10 -10 -10\n"
            "-50 -30 -32 -90 -10000 -32 -30 -50\n"
            "move E7-E5\n");
}

// All cases start at ply 41 and differ in position and level.
TEST_F(CliTurn, EndingsOfATurn) {
  struct Case {
    const char* name;
    Diagram rows;
    const char* level;
    const char* fallback;
    const char* outcome;
    const char* best_index;
    const char* game_state;
    const char* check;
    const char* events;
    const char* move;
  };
  const Diagram mated = {".......k", "......Q.", ".....K..", "........", "........", "........", "........",
                         "........"};
  const Diagram back_rank = {"r......k", "........", "........", "........", "........", "........", ".....PPP",
                             "......K."};
  const Diagram net = {"k.......", "........", ".K......", "........", "........", "........", "........", ".......Q"};
  // Only the user's king: the computer has nothing to move, so best_index is -1.
  const Diagram no_pieces = {"........", "........", "........", "........", "........", "........", "........",
                             "....K..."};
  // A candidate that loses the king is still accepted as the best so far,
  // with its value below 0; only a search without candidates accepts none.
  const Case cases[] = {
      {"no computer piece", no_pieces, "1", "1", "user_wins", "-1", "7", "0",
       "announce6,sound:adim.wav,announce6,sound:adim.wav,announce5,sound:tkazandi.wav", "none"},
      {"user wins after the fallback", mated, "1", "1", "user_wins", "3", "7", "0",
       "announce6,sound:adim.wav,announce6,sound:adim.wav,announce5,sound:tkazandi.wav", "none"},
      {"user wins at 2 plies", mated, "0", "0", "user_wins", "3", "7", "0",
       "announce6,sound:adim.wav,announce5,sound:tkazandi.wav", "none"},
      {"the fallback plays", net, "2", "1", "played", "3", "7", "0",
       "announce6,sound:adim.wav,announce6,sound:adim.wav", "A8-B8"},
      {"mate", back_rank, "1", "0", "played", "1", "9", "1",
       "announce6,sound:adim.wav,sound:sah.wav,announce1,sound:bkazandi.wav", "A8-A1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each search adds one announce6,sound:adim.wav pair to events; a fallback search adds a
    // second pair, as at level 1 and 2 here, while level 0 searches once.
    const CliRun r = run(save(c.rows, 41) + " --level " + c.level);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(line(r.out, "fallback"), c.fallback);
    EXPECT_EQ(line(r.out, "outcome"), c.outcome);
    EXPECT_EQ(line(r.out, "best_index"), c.best_index);
    EXPECT_EQ(line(r.out, "game_state"), c.game_state);
    EXPECT_EQ(line(r.out, "check"), c.check);
    EXPECT_EQ(line(r.out, "events"), c.events);
    // "none" is printed when the turn plays no move, as in every user_wins case.
    EXPECT_EQ(line(r.out, "move"), c.move);
  }
}

// A mate in one is played without a search at every level: the score of a
// mate, the candidate's place in the sorted list, and the game is over.
TEST_F(CliTurn, MateInOneWithoutASearch) {
  // The user has just played h2-h3; the queen mates on a7. best_score 30000 is the mate score, and
  // best_index 2 is where that candidate stands in the sorted list, the same at every level.
  const std::string game = save({"........", ".......q", "........", "........", "........", ".......P", "..k.....",
                                 "K......."},
                                41);
  for (const char* level : {"0", "1", "2"}) {
    SCOPED_TRACE(level);
    const CliRun r = run(game + " --level " + level);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(line(r.out, "best_score"), "30000.000000");
    EXPECT_EQ(line(r.out, "best_index"), "2");
    EXPECT_EQ(line(r.out, "fallback"), "0");
    EXPECT_EQ(line(r.out, "outcome"), "played");
    // 9 is the state after a mate, with check 1, as in the back-row mate case.
    EXPECT_EQ(line(r.out, "game_state"), "9");
    EXPECT_EQ(line(r.out, "check"), "1");
    EXPECT_EQ(line(r.out, "events"), "announce6,sound:adim.wav,sound:sah.wav,announce1,sound:bkazandi.wav");
    EXPECT_EQ(line(r.out, "move"), "H7-A7");
  }
}

// Castling moves two pieces; the last square left and the last reached in
// scan order name it.
TEST_F(CliTurn, CastlingIsFoundAsRookSquareToKingSquare) {
  const CliRun r = run(save({"r...k..r", "ppp..ppp", "........", "........", "........", "........", "PPP..PPP",
                             "R...K..R"},
                            21, true));
  ASSERT_EQ(r.status, 0) << r.err;
  // Castling e8-g8 with the rook h8-f8 leaves e8 and h8 and reaches f8 and g8; the last of each in
  // scan order are h8 and g8, so H8-G8.
  EXPECT_EQ(line(r.out, "move"), "H8-G8");
}

TEST_F(CliTurn, BadArgumentsAndFiles) {
  const std::string game = save(test::start_diagram, 1);
  // Missing file, level 3, the unknown --depth option, --level without a value, and no arguments
  // at all.
  for (const std::string& args : {std::string("'") + (dir_ / "missing.zvc").string() + "'", game + " --level 3",
                                 game + " --depth 1", game + " --level", std::string()}) {
    SCOPED_TRACE(args);
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Exactly one error line on stderr, with nothing on stdout.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  }
}

}  // namespace
}  // namespace zelvo
