// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "records/saved_game.h"
#include "test_boards.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

// Opens in binary mode so the CR LF line ends reach the caller untouched, which the byte
// comparisons and the '\r' counts below depend on.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binary and truncating, so the damaged or relaxed texts land on disk exactly as built, with
// LF-only text staying LF-only.
void spill(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Each test gets its own directory named after the test, a new-game board state from
// test::new_game, and value-initialized records for every ply.
class SavedGameFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("zelvo_saved_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears anything a previous run left under the same name before the directory is made again.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    s_ = test::new_game();
    records_ = std::make_unique<PlyRecords>();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A short game as play leaves it: the later layers carry 0 in their frames.
  void play_some_plies() {
    test::play_and_record(*s_, "e2", "e4");
    test::play_and_record(*s_, "d7", "d5");
    test::play_and_record(*s_, "e4", "d5");
    test::play_and_record(*s_, "d8", "d5");
    test::play_and_record(*s_, "e1", "e2");
    // Every ply gets a different mix of game state and flags so that a swapped or dropped field
    // shows in the round trip: the states run 2, 3, 1, 2 for plies 1 to 4 and 9 at ply 5, and
    // user_castle2 is set only at ply 3.
    for (int p = 1; p <= s_->ply; ++p) {
      PlyRecord& g = (*records_)[p];
      g.game_state = static_cast<std::int16_t>(p == 5 ? 9 : p % 3 + 1);
      g.comp_castle1 = p % 2 == 0;
      g.comp_castle2 = true;
      g.user_castle1 = p < 5;
      g.user_castle2 = p == 3;
      g.computer_time = 12.0 * p;  // not part of the file
    }
  }

  // The in-memory text for the current ply count, the reference for what write_game_file puts on
  // disk.
  std::string text() const { return game_file_text(s_->ply, s_->board_history, *records_); }

  fs::path dir_;
  std::unique_ptr<BoardState> s_;
  std::unique_ptr<PlyRecords> records_;
};

TEST_F(SavedGameFile, NewGameMatchesTheGoldenFile) {
  const std::string golden = slurp(fs::path(ZELVO_RECORDS_TEST_DATA) / "new_game.zvc");
  // Fails plainly when the golden file is absent instead of letting the comparison report a
  // confusing difference.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(text(), golden);

  const fs::path path = dir_ / "new.zvc";
  ASSERT_TRUE(write_game_file(path.string(), 0, s_->board_history, *records_));
  EXPECT_EQ(slurp(path), golden);
  // A successful save leaves nothing under the sibling .tmp name.
  EXPECT_FALSE(fs::exists(dir_ / "new.zvc.tmp"));
}

TEST_F(SavedGameFile, ValuesAreWrittenWithSignPlaceAndTruthWords) {
  // Puts the 16-bit extremes and a zero in the first cells written, the frame corner (-1, -1) and
  // its neighbours.
  s_->board_history[0](0, 0) = 0;
  s_->board_history[0](-1, -1) = -32768;
  s_->board_history[0](-1, 0) = 32767;
  PlyRecord& g = (*records_)[0];
  g.game_state = -7;
  g.comp_castle1 = true;   // file order: comp1, comp2, user1, user2
  g.comp_castle2 = false;
  g.user_castle1 = false;
  g.user_castle2 = true;
  const std::string t = text();
  // N comes first, then layer 0 row by row from row -1, each row running columns -1 to 10; a
  // non-negative value has a blank where the sign would be, and the untouched frame cells read 2.
  std::string head = " 0\r\n-32768\r\n 32767\r\n";
  for (int i = 0; i < 11; ++i) head += " 2\r\n";  // the rest of row -1, then row 0 column -1
  head += " 0\r\n";
  EXPECT_TRUE(t.starts_with(head));
  EXPECT_TRUE(t.ends_with("\r\n-7\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n"));
  // The kings' five-digit codes appear in the layer, the positive one with its leading blank.
  EXPECT_NE(t.find("\r\n-10000\r\n"), std::string::npos);
  EXPECT_NE(t.find("\r\n 15000\r\n"), std::string::npos);
}

TEST_F(SavedGameFile, RoundTripGivesBackEveryLayerAndRecord) {
  play_some_plies();
  const int n = s_->ply;
  const fs::path path = dir_ / "game.zvc";
  ASSERT_TRUE(write_game_file(path.string(), n, s_->board_history, *records_));

  const std::string written = slurp(path);
  // N takes one line, each layer 144 cells and each ply's record five values, all ending in CR LF;
  // with n = 5 that is 1 + 149 × 6 = 895 lines.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1 + 149 * (n + 1));
  EXPECT_EQ(std::count(written.begin(), written.end(), '\r'), 1 + 149 * (n + 1));

  SavedGame back;
  ASSERT_EQ(read_game_file(path.string(), back), ReadError::none);
  ASSERT_EQ(back.n, n);
  ASSERT_EQ(back.layers.size(), static_cast<std::size_t>(n + 1));
  ASSERT_EQ(back.records.size(), static_cast<std::size_t>(n + 1));
  for (int p = 0; p <= n; ++p) {
    EXPECT_EQ(back.layers[p], s_->board_history[p]) << "ply " << p;
    const PlyRecord& want = (*records_)[p];
    const PlyRecord& got = back.records[p];
    EXPECT_EQ(got.game_state, want.game_state) << "ply " << p;
    EXPECT_EQ(got.comp_castle1, want.comp_castle1) << "ply " << p;
    EXPECT_EQ(got.comp_castle2, want.comp_castle2) << "ply " << p;
    EXPECT_EQ(got.user_castle1, want.user_castle1) << "ply " << p;
    EXPECT_EQ(got.user_castle2, want.user_castle2) << "ply " << p;
    // computer_time is not stored, so it reads back as 0 even though it was set to 12 per ply.
    EXPECT_EQ(got.computer_time, 0.0);
  }
  // Writing what was read gives the same bytes.
  std::array<BoardArray, max_ply + 1> history{};
  PlyRecords records{};
  for (int p = 0; p <= n; ++p) {
    history[p] = back.layers[p];
    records[p] = back.records[p];
  }
  EXPECT_EQ(game_file_text(n, history, records), written);
}

TEST_F(SavedGameFile, FullHistoryOfFiveHundredPlies) {
  // Every layer up to max_ply is a copy of the start, and only the last record is marked, so
  // reading to the very end is what the check on ply max_ply proves.
  for (int p = 1; p <= max_ply; ++p) s_->board_history[p] = s_->board_history[0];
  (*records_)[max_ply].game_state = 9;
  const fs::path path = dir_ / "long.zvc";
  ASSERT_TRUE(write_game_file(path.string(), max_ply, s_->board_history, *records_));
  SavedGame back;
  ASSERT_EQ(read_game_file(path.string(), back), ReadError::none);
  EXPECT_EQ(back.n, max_ply);
  EXPECT_EQ(back.layers[max_ply], s_->board_history[0]);
  EXPECT_EQ(back.records[max_ply].game_state, 9);
  // One ply more than the history holds is refused.
  EXPECT_FALSE(write_game_file(path.string(), max_ply + 1, s_->board_history, *records_));
}

TEST_F(SavedGameFile, ReaderIsLenientAboutLayoutOnly) {
  // LF line ends, blanks and tabs around values, truth words in any case or
  // as numbers, no line end after the last value, and lines after the arrays.
  std::string t = text();
  std::string relaxed;
  for (char ch : t)
    if (ch != '\r') relaxed += ch;
  // With N = 0 the file ends with layer 0's single record, game state 0 and four False words, so
  // this is the start of that record.
  const std::size_t flags = relaxed.rfind(" 0\nFalse\nFalse\nFalse\nFalse\n");
  ASSERT_NE(flags, std::string::npos);
  // The replacement keeps the game state 0 inside blanks and tabs and gives comp1, comp2, user1
  // and user2 as "true", "FALSE", -1 and 0, with no line end after the last; the checks below show
  // -1 reading as true.
  relaxed.replace(flags, std::string::npos, "\t 0  \ntrue\n  FALSE\n-1\n 0");
  // N written as "0 ", with the blank after the digit instead of before.
  relaxed.replace(0, 2, "0 ");
  const fs::path path = dir_ / "relaxed.zvc";
  spill(path, relaxed);
  SavedGame back;
  ASSERT_EQ(read_game_file(path.string(), back), ReadError::none);
  EXPECT_EQ(back.layers[0], s_->board_history[0]);
  EXPECT_TRUE(back.records[0].comp_castle1);
  EXPECT_FALSE(back.records[0].comp_castle2);
  EXPECT_TRUE(back.records[0].user_castle1);
  EXPECT_FALSE(back.records[0].user_castle2);

  // With N = 0 the reader stops after one layer and one record, so any text after them is ignored.
  spill(path, t + "garbage after the game\r\n" + std::string(10000, 'x'));
  ASSERT_EQ(read_game_file(path.string(), back), ReadError::none);
  EXPECT_EQ(back.n, 0);
}

TEST_F(SavedGameFile, DamagedFilesAreRefusedAndChangeNothing) {
  play_some_plies();
  const std::string good = text();
  // The line of a value: 0 is N, 1.. the cells of layer 0, and so on.
  const auto with_line = [&good](int line, const std::string& value) {
    std::size_t start = 0;
    for (int i = 0; i < line; ++i) start = good.find('\n', start) + 1;
    const std::size_t end = good.find('\r', start);
    return good.substr(0, start) + value + good.substr(end);
  };
  const int last_line = 149 * 6;  // the last truth value of N = 5
  const struct {
    const char* what;
    std::string text;
    ReadError error;
  } cases[] = {
      {"an empty file", "", ReadError::short_file},
      {"ends inside a layer", good.substr(0, good.find("\r\n", 500) + 2), ReadError::short_file},
      {"ends inside the records", good.substr(0, good.size() - 7), ReadError::short_file},
      {"N is a word", with_line(0, "abc"), ReadError::bad_value},
      {"N is below 0", with_line(0, "-1"), ReadError::bad_count},
      {"N is above 500", with_line(0, " 501"), ReadError::bad_count},
      {"N beyond 16 bits", with_line(0, " 70000"), ReadError::bad_value},
      {"a blank line", with_line(30, ""), ReadError::bad_value},
      {"only blanks", with_line(30, "   "), ReadError::bad_value},
      {"an exponent", with_line(31, "1e3"), ReadError::bad_value},
      {"a fraction", with_line(32, "1.5"), ReadError::bad_value},
      {"beyond 16 bits", with_line(33, "70000"), ReadError::bad_value},
      {"below 16 bits", with_line(34, "-32769"), ReadError::bad_value},
      {"two numbers on a line", with_line(35, "10 10"), ReadError::bad_value},
      {"a sign alone", with_line(36, "-"), ReadError::bad_value},
      {"a word for game_state", with_line(1 + 144 * 6, "True"), ReadError::bad_value},
      {"a truth value that is neither", with_line(last_line, "Yes"), ReadError::bad_value},
      {"an endless line", with_line(40, std::string(100000, '1')), ReadError::bad_value},
  };
  const fs::path path = dir_ / "bad.zvc";
  // The target is pre-filled with one ply of data each time, so an unchanged n, layers and record
  // count show that a refused file leaves the caller's game as it was.
  for (const auto& c : cases) {
    spill(path, c.text);
    SavedGame kept;
    kept.n = 1;
    kept.layers.assign(2, s_->board_history[1]);
    kept.records.assign(2, (*records_)[1]);
    const SavedGame before = kept;
    EXPECT_EQ(read_game_file(path.string(), kept), c.error) << c.what;
    EXPECT_EQ(kept.n, before.n) << c.what;
    EXPECT_EQ(kept.layers, before.layers) << c.what;
    ASSERT_EQ(kept.records.size(), before.records.size()) << c.what;
    EXPECT_EQ(kept.records[1].game_state, before.records[1].game_state) << c.what;
  }
  // The same file undamaged reads, so the cases above fail for their damage.
  spill(path, good);
  SavedGame fine;
  EXPECT_EQ(read_game_file(path.string(), fine), ReadError::none);

  SavedGame untouched;
  // A missing path and a directory both count as missing, and the target stays empty.
  EXPECT_EQ(read_game_file((dir_ / "no such file.zvc").string(), untouched), ReadError::missing);
  EXPECT_EQ(read_game_file(dir_.string(), untouched), ReadError::missing);
  EXPECT_TRUE(untouched.layers.empty());
}

TEST_F(SavedGameFile, FailedSaveLeavesTheOldFileWhole) {
  const fs::path path = dir_ / "keep.zvc";
  ASSERT_TRUE(write_game_file(path.string(), 0, s_->board_history, *records_));
  const std::string old_text = slurp(path);

  play_some_plies();
  // A directory sits where the file should go, so the finished text cannot replace it.
  fs::create_directory(dir_ / "folder.zvc");  // the new text has nowhere to go
  EXPECT_FALSE(write_game_file((dir_ / "folder.zvc").string(), s_->ply, s_->board_history, *records_));
  // A negative ply count is refused without disturbing the existing file.
  EXPECT_FALSE(write_game_file(path.string(), -1, s_->board_history, *records_));
  EXPECT_EQ(slurp(path), old_text);
  // A save into a folder that does not exist fails as well.
  EXPECT_FALSE(write_game_file((dir_ / "no folder" / "x.zvc").string(), 0, s_->board_history, *records_));

  // A normal save to the same path still succeeds afterwards and replaces the old text.
  EXPECT_TRUE(write_game_file(path.string(), s_->ply, s_->board_history, *records_));
  EXPECT_EQ(slurp(path), text());
}

// Links beside or in place of the saved game never redirect a save to
// another file, and a game made read-only stays as it is.
TEST_F(SavedGameFile, SaveNeitherFollowsPlantedLinksNorReplacesReadOnlyGames) {
  const fs::path path = dir_ / "GAME.zvc";
  const fs::path victim = dir_ / "notes.txt";
  spill(victim, "the user's notes");
  // A link is planted at the temporary name, pointing at an unrelated file; the save must neither
  // write through it nor leave the game path as a link.
  fs::create_symlink(victim, dir_ / "GAME.zvc.tmp");
  ASSERT_TRUE(write_game_file(path.string(), 0, s_->board_history, *records_));
  EXPECT_EQ(slurp(victim), "the user's notes");
  EXPECT_FALSE(fs::is_symlink(path));

  // A saved game that is a link is saved through it, and stays a link.
  const fs::path real = dir_ / "real.zvc";
  fs::rename(path, real);
  // The link is relative, resolved beside itself in dir_.
  fs::create_symlink("real.zvc", path);
  play_some_plies();
  ASSERT_TRUE(write_game_file(path.string(), s_->ply, s_->board_history, *records_));
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(slurp(real), text());

  fs::permissions(real, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // With the target read-only the save reports EACCES in its error field, and both the text and
  // the permission bits stay as they were.
  EXPECT_EQ(write_game_file(path.string(), 0, s_->board_history, *records_).error, EACCES);
  EXPECT_EQ(slurp(real), text());
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
}  // namespace zelvo
