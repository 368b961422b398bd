// SPDX-License-Identifier: GPL-3.0-or-later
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

#include "language/words.h"
#include "records/saved_game.h"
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
            "status Sıra Sizde\n"
            "markers user E2-E4 computer E7-E5\n"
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

  // The next call goes on from the saved ply; squares may be named.
  const CliRun second = cli("play '" + game + "' g1 F3 --level 2");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out.substr(0, 6), "ply 4\n");
  EXPECT_NE(second.out.find("list Siz:    G1  F3   Beyaz At\n"), std::string::npos);

  // A refused drop plays only the step sound and saves the game unchanged.
  const std::string before = read_file(game);
  const CliRun refused = cli("play '" + game + "' 52 44");
  ASSERT_EQ(refused.status, 0);
  EXPECT_EQ(refused.out.substr(0, refused.out.find("board")),
            "ply 4\ngame_state 2\nevents sound:adim.wav\nstatus Kural dışı hareket ettiniz.\n"
            "reason e2'de taşınız yok.\n"
            "markers user none computer none\n");
  EXPECT_EQ(read_file(game), before);
}

// Both ends of a game, played by the real engine: the computer's mate is
// framed in full, and after either end a drop is refused and saves nothing.
TEST_F(CliPlay, GameEnds) {
  auto write_position = [&](std::initializer_list<std::pair<const char*, zelvo::Code>> pieces) {
    zelvo::BoardState s;
    zelvo::init_position(s);
    zelvo::BoardArray& b = s.board_history[2];
    b = s.board_history[0];
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c) b(r, c) = zelvo::piece::empty;
    for (auto [name, code] : pieces) b(name[1] - '0', name[0] - 'a' + 1) = code;
    zelvo::PlyRecords records{};
    records[2].game_state = 7;
    std::ofstream(game, std::ios::binary) << zelvo::game_file_text(2, s.board_history, records);
  };
  struct Case {
    const char* name;
    std::initializer_list<std::pair<const char*, zelvo::Code>> pieces;
    const char *from, *to;
    std::string result;  // the lines from "events" to "markers"
    const char *next_from, *next_to;
    std::string refusal;
  };
  using namespace zelvo::piece;
  const Case cases[] = {
      {"computer mates",
       {{"h1", user_king}, {"a2", user_pawn}, {"f2", comp_king}, {"a7", comp_queen}},
       "a2", "a3",
       "events sound:adim.wav,announce6,sound:adim.wav,sound:sah.wav,announce1,sound:bkazandi.wav\n"
       "status Şah-Mat Bilgisayar Kazandı.\n"
       "markers user A2-A3 computer A7-H7\n",
       "h1", "g1",
       "events sound:adim.wav,announce3,sound:bkazandi.wav\n"
       "status Kralınız Yenildi Bilgisayar Kazandı.\n"
       "reason Oyun bitti: yeni oyun başlatın ya da hamleyi geri alın.\n"
       "markers user none computer none\n"},
      {"user wins",
       {{"b6", user_king}, {"h1", user_rook}, {"a8", comp_king}},
       "h1", "h8",
       // the failed deeper search is tried once more at two plies
       "events sound:adim.wav,announce6,sound:adim.wav,announce6,sound:adim.wav,announce5,sound:tkazandi.wav\n"
       "status Kazandınız Düşman Kralı Yendiniz.\n"
       // the winning move keeps its frames; the computer has no move to frame
       "markers user H1-H8 computer none\n",
       "b6", "b5",
       "events sound:adim.wav\n"
       "status Kazandınız Düşman Kralı Yendiniz.\n"
       "reason Oyun bitti: yeni oyun başlatın ya da hamleyi geri alın.\n"
       "markers user none computer none\n"},
  };
  auto lines = [](const std::string& out) {
    const auto begin = out.find("events");
    return out.substr(begin, out.find("list") - begin);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_position(c.pieces);
    const CliRun end = cli("play '" + game + "' " + c.from + " " + c.to);
    ASSERT_EQ(end.status, 0) << end.err;
    EXPECT_EQ(end.out.substr(0, 6), "ply 4\n");
    EXPECT_EQ(lines(end.out), c.result);
    EXPECT_EQ(end.out.find("list Bil:     H1  H1"), std::string::npos);

    const std::string saved = read_file(game);
    const CliRun after = cli("play '" + game + "' " + c.next_from + " " + c.next_to);
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out.substr(0, 6), "ply 4\n");
    EXPECT_EQ(after.out.substr(after.out.find("events"), c.refusal.size()), c.refusal);
    EXPECT_EQ(read_file(game), saved);
  }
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

// Standard output, which scripts read, is the same bytes in every language;
// the help and standard error follow the desktop's language.
TEST_F(CliPlay, OnlyHelpAndErrorsFollowTheLanguage) {
  const std::string turkish = "LANGUAGE=tr", english = "LANGUAGE=en";
  const std::string german_desktop = "-u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8";
  ASSERT_EQ(cli("new '" + game + "'").status, 0);
  const std::string fresh = read_file(game);
  // A refused move: its status and reason are Turkish words on stdout.
  const CliRun tr = zelvo::test::run_cli(dir, "play '" + game + "' e2 e5", turkish);
  std::ofstream(game, std::ios::binary) << fresh;
  const CliRun en = zelvo::test::run_cli(dir, "play '" + game + "' e2 e5", english);
  ASSERT_EQ(tr.status, 0) << tr.err;
  EXPECT_NE(tr.out.find("status Kural dışı hareket ettiniz.\nreason "), std::string::npos) << tr.out;
  EXPECT_EQ(en.out, tr.out);
  EXPECT_EQ(en.err, "");

  // An error: a game written into a folder that does not exist.
  const std::string lost = (dir / "no such folder" / "game.zvc").string();
  const std::string from_fen = "from-fen '4k3/8/8/8/8/8/8/4K3 w - - 0 1' '" + lost + "'";
  const zelvo::Words words = zelvo::load_words(fs::path(ZELVO_CLI).parent_path().string(), zelvo::Language::english);
  EXPECT_EQ(zelvo::test::run_cli(dir, from_fen, turkish).err,
            "zelvo-cli: cannot write the saved game (klasör yok): " + lost + "\n");
  EXPECT_EQ(zelvo::test::run_cli(dir, from_fen, english).err,
            "zelvo-cli: cannot write the saved game (" + std::string(words.text("klasör yok")) + "): " + lost + "\n");

  // The help names the levels as the menu does.
  EXPECT_NE(zelvo::test::run_cli(dir, "--help", turkish).out.find("Levels: 0 Çok Kolay, 1 Kolay, 2 Zor."),
            std::string::npos);
  for (const std::string& desktop : {english, german_desktop}) {
    SCOPED_TRACE(desktop);
    const CliRun help = zelvo::test::run_cli(dir, "--help", desktop);
    EXPECT_NE(help.out.find("Levels: 0 Very Easy, 1 Easy, 2 Hard."), std::string::npos) << help.out;
    EXPECT_EQ(help.status, 0);
  }
}

}  // namespace

namespace {

// The user's mate through zelvo-cli: the mating move is framed, the game's
// FEN has Black to move, and the coach has no move to hint on it.
TEST_F(CliPlay, TheUsersMateAsScriptsSeeIt) {
  ASSERT_EQ(cli("from-fen '6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1' '" + game + "'").status, 0);
  const CliRun mate = cli("play '" + game + "' a1 a8");
  ASSERT_EQ(mate.status, 0) << mate.err;
  // The empty ply the computer records stays in the saved game.
  EXPECT_EQ(mate.out.substr(0, 6), "ply 2\n");
  EXPECT_NE(mate.out.find("markers user A1-A8 computer none\n"), std::string::npos) << mate.out;
  const CliRun fen = cli("fen '" + game + "'");
  ASSERT_EQ(fen.status, 0) << fen.err;
  EXPECT_EQ(fen.out, "R5k1/5ppp/8/8/8/8/8/6K1 b - - 1 1\n");

  const CliRun hint = cli("hint '" + game + "'");
  EXPECT_EQ(hint.status, 2);
  EXPECT_EQ(hint.out, "");
  EXPECT_EQ(std::count(hint.err.begin(), hint.err.end(), '\n'), 1) << hint.err;
}

}  // namespace
