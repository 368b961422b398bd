// SPDX-License-Identifier: GPL-3.0-or-later
// zelvo-cli legal, run as the real program on saved games made here.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "records/saved_game.h"
#include "support/cli_run.h"
#include "test_boards.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;
using test::at;

using test::CliRun;

// Each test gets its own empty directory under the gtest temp dir, named after the test, plus a
// fresh start-position game and blank ply records for save to write out.
class CliLegal : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("zelvo_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    s_ = test::new_game();
    records_ = std::make_unique<PlyRecords>();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the current ply, the board history and the records to a file in the test directory and
  // returns its path. A failed write fails the test, but the path is still returned.
  std::string save(const std::string& name) {
    const fs::path path = dir_ / name;
    EXPECT_TRUE(write_game_file(path.string(), s_->ply, s_->board_history, *records_));
    return path.string();
  }

  // The state of the last ply's record, as the game writes it after a ply.
  void record_state(std::int16_t game_state) {
    // Only the record at the current ply is touched, and a file holds what the record held when
    // save ran, so a change made after a save needs another save. Castle slots 1 and 2 are stored
    // as booleans.
    PlyRecord& g = (*records_)[s_->ply];
    g.game_state = game_state;
    g.user_castle1 = s_->user_castle[1] != 0;
    g.user_castle2 = s_->user_castle[2] != 0;
    g.comp_castle1 = s_->comp_castle[1] != 0;
    g.comp_castle2 = s_->comp_castle[2] != 0;
  }

  // Every command starts with legal. The callers wrap file paths in single quotes.
  CliRun run(const std::string& args) { return test::run_cli(dir_, "legal " + args); }

  fs::path dir_;
  std::unique_ptr<BoardState> s_;
  std::unique_ptr<PlyRecords> records_;
};

std::string board_block(const std::vector<std::string>& rows) {
  std::string text = "board\n";
  for (const auto& row : rows) text += row + "\n";
  return text;
}

// The start position as the tool prints it: row 8 first, each row from a to h, computer pieces
// positive.
const std::vector<std::string> start_rows = {
    "50 30 32 90 15000 32 30 50", "10 10 10 10 10 10 10 10", "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0",
    "0 0 0 0 0 0 0 0",            "0 0 0 0 0 0 0 0",         "-10 -10 -10 -10 -10 -10 -10 -10",
    "-50 -30 -32 -90 -10000 -32 -30 -50"};

// Squares are indices 0 to 63 counted from a8: 52 is e2, 36 e4, 28 e5, 12 e7, 60 e1 and 62 g1. A
// refusal still exits with 0 and prints the unchanged board.
TEST_F(CliLegal, NewGameMoves) {
  const std::string file = save("new.zvc");
  std::vector<std::string> e4 = start_rows;
  e4[4] = "0 0 0 0 -10 0 0 0";
  e4[6] = "-10 -10 -10 -10 0 -10 -10 -10";

  const struct {
    const char* args;
    std::string out;
  } cases[] = {
      {"52 36", "accepted normal\n" + board_block(e4)},
      {"52 28", "refused\n" + board_block(start_rows)},
      {"12 20", "refused\n" + board_block(start_rows)},  // a computer pawn
      {"36 28", "refused\n" + board_block(start_rows)},  // an empty square
      {"60 62", "refused\n" + board_block(start_rows)},  // castling through the bishop and knight
      {"52 52", "refused\n" + board_block(start_rows)},  // its own square: no move at all
  };
  for (const auto& c : cases) {
    const CliRun r = run("'" + file + "' " + c.args);
    EXPECT_EQ(r.status, 0) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
    EXPECT_EQ(r.err, "") << c.args;
  }
}

// f1 and g1 are cleared on both the live board and history layer 0, because only the history, not
// main_board, is written to the file. The two files differ only in the king's side right of record
// 0.
TEST_F(CliLegal, CastlingFollowsTheRightsOfTheLastRecord) {
  at(s_->main_board, "f1") = piece::empty;
  at(s_->main_board, "g1") = piece::empty;
  s_->board_history[0] = s_->main_board;
  record_state(0);
  const std::string allowed = save("allowed.zvc");
  (*records_)[0].user_castle1 = false;
  const std::string lost = save("lost.zvc");

  // The king lands on g1 and the rook from h1 lands on f1.
  CliRun r = run("'" + allowed + "' 60 62");
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> castled = start_rows;
  castled[7] = "-50 -30 -32 -90 0 -50 -10000 0";
  EXPECT_EQ(r.out, "accepted castle\n" + board_block(castled));

  // The board is the same, but with the right cleared in the record the drag is refused, so the
  // tool takes the rights from the record, not from the board.
  r = run("'" + lost + "' 60 62");
  std::vector<std::string> not_castled = start_rows;
  not_castled[7] = "-50 -30 -32 -90 -10000 0 0 -50";
  EXPECT_EQ(r.out, "refused\n" + board_block(not_castled));
}

TEST_F(CliLegal, EnPassantFromTheHistory) {
  test::play_and_record(*s_, "e2", "e4");
  test::play_and_record(*s_, "a7", "a6");
  test::play_and_record(*s_, "e4", "e5");
  test::play_and_record(*s_, "d7", "d5");
  record_state(1);
  // 28 is e5 and 19 is d6. The output shows d5 emptied as well as the pawn moved.
  const CliRun r = run("'" + save("ep.zvc") + "' 28 19");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> rows = {
      "50 30 32 90 15000 32 30 50", "0 10 10 0 10 10 10 10",  "10 0 0 -10 0 0 0 0", "0 0 0 0 0 0 0 0",
      "0 0 0 0 0 0 0 0",            "0 0 0 0 0 0 0 0",        "-10 -10 -10 -10 0 -10 -10 -10",
      "-50 -30 -32 -90 -10000 -32 -30 -50"};
  EXPECT_EQ(r.out, "accepted en_passant\n" + board_block(rows));
}

TEST_F(CliLegal, PromotionShowsAsDrawnAndGameOverRefuses) {
  auto& b = s_->main_board;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) b(r, c) = piece::empty;
  at(b, "e1") = piece::user_king;
  at(b, "b7") = piece::user_pawn;
  at(b, "h8") = piece::comp_king;
  s_->board_history[0] = b;
  // The first save carries game state 2. record_state(9) then rewrites the same ply-0 record, so
  // only the second file has state 9.
  record_state(2);
  const std::string playing = save("promote.zvc");
  record_state(9);
  const std::string over = save("over.zvc");

  std::vector<std::string> rows(8, "0 0 0 0 0 0 0 0");
  rows[0] = "0 -90 0 0 0 0 0 15000";
  rows[7] = "0 0 0 0 -10000 0 0 0";
  // 9 is b7 and 1 is b8. The printed board already shows the pawn promoted, -90 on b8.
  CliRun r = run("'" + playing + "' 9 1");
  EXPECT_EQ(r.out, "accepted normal\n" + board_block(rows));

  rows[0] = "0 0 0 0 0 0 0 15000";
  rows[1] = "0 -10 0 0 0 0 0 0";
  // With state 9 in the record, the same drag is refused with game_over and the pawn stays on b7.
  r = run("'" + over + "' 9 1");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "refused game_over\n" + board_block(rows));
}

// The game refuses any move whose exchange would need a ply past 500.
TEST_F(CliLegal, MovesAtTheEndOfTheHistoryAreRefused) {
  // Every history layer up to max_ply holds a board, so only the ply stored in the file changes
  // between cases. Ply 498 is the last one that still accepts e2-e4.
  for (int p = 1; p <= max_ply; ++p) s_->board_history[p] = s_->board_history[0];
  const struct {
    int ply;
    const char* verdict;
  } cases[] = {{498, "accepted normal"}, {499, "refused ply_limit"}, {max_ply, "refused ply_limit"}};
  std::vector<std::string> moved = start_rows;
  moved[4] = "0 0 0 0 -10 0 0 0";
  moved[6] = "-10 -10 -10 -10 0 -10 -10 -10";
  for (const auto& c : cases) {
    s_->ply = static_cast<std::int16_t>(c.ply);
    record_state(3);
    const CliRun r = run("'" + save("long.zvc") + "' 52 36");
    // Only an accepted verdict, whose text starts with 'a', prints the moved board.
    EXPECT_EQ(r.out, std::string(c.verdict) + "\n" + board_block(c.verdict[0] == 'a' ? moved : start_rows))
        << c.ply;
  }
}

// Each case must exit with 2, print nothing to stdout and print exactly one line to stderr:
// missing or extra arguments, indices outside 0 to 63, a name that is no square, a missing file,
// and a two-line file.
TEST_F(CliLegal, BadArgumentsAndFilesExitWithTwo) {
  const std::string file = save("new.zvc");
  const fs::path broken = dir_ / "broken.zvc";
  std::ofstream(broken, std::ios::binary) << " 0\r\n 2\r\n";
  const std::string cases[] = {
      "",
      "'" + file + "'",
      "'" + file + "' 52",
      "'" + file + "' 52 36 7",
      "'" + file + "' 64 36",
      "'" + file + "' 52 -1",
      "'" + file + "' i2 e4",  // names are taken, but only of squares
      "'" + (dir_ / "missing.zvc").string() + "' 52 36",
      "'" + broken.string() + "' 52 36",
  };
  for (const std::string& args : cases) {
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
  }
}

}  // namespace
}  // namespace zelvo
