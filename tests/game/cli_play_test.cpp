// zelvo-cli new and play, run as the real program: a game played from a
// script, one drop per call.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/cli_run.h"

namespace {

namespace fs = std::filesystem;

using zelvo::test::CliRun;
using zelvo::test::read_file;

class CliPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("zelvo-cli-play-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    game = (dir / "game.zvc").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  CliRun cli(const std::string& args) { return zelvo::test::run_cli(dir, args); }

  fs::path dir;
  std::string game;
};

TEST_F(CliPlay, NewThenTwoDrops) {
  ASSERT_EQ(cli("new '" + game + "'").status, 0);
  const std::string fresh = read_file(game);
  EXPECT_EQ(std::count(fresh.begin(), fresh.end(), '\n'), 150);

  const CliRun first = cli("play '" + game + "' 52 36");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(first.out,
            "ply 2\n"
            "game_state 1\n"
            "events sound:adim.wav,announce6,sound:adim.wav\n"
            "list Düşünüyor...\n"
            "list Hamle:  2\n"
            "list Siz:    E2  E4   Beyaz Piyon\n"
            "list Bil:     E7  E5   Siyah Piyon\n"
            "board\n"
            "50 30 32 90 15000 32 30 50\n"
            "10 10 10 10 0 10 10 10\n"
            "0 0 0 0 0 0 0 0\n"
            "0 0 0 0 10 0 0 0\n"
            "0 0 0 0 -10 0 0 0\n"
            "0 0 0 0 0 0 0 0\n"
            "-10 -10 -10 -10 0 -10 -10 -10\n"
            "-50 -30 -32 -90 -10000 -32 -30 -50\n");
  const std::string saved = read_file(game);
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 1 + 149 * 3);

  // The next call goes on from the saved ply.
  const CliRun second = cli("play '" + game + "' 62 45 --level 2");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out.substr(0, 6), "ply 4\n");
  EXPECT_NE(second.out.find("list Siz:    G1  F3   Beyaz At\n"), std::string::npos);

  // A refused drop plays only the step sound and saves the game unchanged.
  const std::string before = read_file(game);
  const CliRun refused = cli("play '" + game + "' 52 44");
  ASSERT_EQ(refused.status, 0);
  EXPECT_EQ(refused.out.substr(0, refused.out.find("board")), "ply 4\ngame_state 2\nevents sound:adim.wav\n");
  EXPECT_EQ(read_file(game), before);
}

TEST_F(CliPlay, Errors) {
  struct Case {
    const char* name;
    std::string args;
  };
  const Case cases[] = {
      {"missing file", "play '" + game + "' 52 36"},
      {"square out of range", "play '" + game + "' 52 64"},
      {"bad level", "play '" + game + "' 52 36 --level 3"},
      {"too few words", "play '" + game + "' 52"},
      {"new without a file", "new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun r = cli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  }
  // A damaged game is left as it was.
  std::ofstream(game, std::ios::binary) << " 3\r\n 2\r\n";
  EXPECT_EQ(cli("play '" + game + "' 52 36").status, 2);
  EXPECT_EQ(read_file(game), " 3\r\n 2\r\n");
}

}  // namespace
