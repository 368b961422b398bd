// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zelvo {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty folder of its own and leaves nothing behind.
class SettingsFile : public ::testing::Test {
 protected:
  // The folder name joins the process id and the test name, so separate tests and concurrent runs
  // never share a folder. Anything left by an earlier run that was killed is removed first.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("zelvo-settings-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The settings file's place inside that folder; each test creates the file itself when it
    // needs one.
    path_ = settings_path(dir_.string());
  }
  // Owner permissions come back first. One test leaves the folder read-only, and remove_all could
  // not delete inside it otherwise.
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }

  // Binary mode writes CR LF and LF exactly as given.
  void write(const std::string& content) const {
    std::ofstream(path_, std::ios::binary) << content;
  }
  std::string read() const {
    // A missing file reads as an empty string.
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Lists the folder, so tests can show that no temporary file remains after a save.
  std::vector<std::string> folder_entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir_;
  std::string path_;
};

// A file with every key set to something other than its default, in CR LF.
std::string full_file(const std::string& key_to_change, const std::optional<std::string>& value) {
  // full_file writes the section header plus every key, each with a value other than its default.
  // The key named by key_to_change gets `value`, or is left out when value is nullopt. An empty
  // key name leaves the file whole.
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"Level", "2"},         {"Board", "4"},          {"Stone", "3"},    {"BackGround", "2"},
      {"Window.Pos.X", "15"}, {"Window.Pos.Y", "30"}, {"Ruler", "False"}, {"Music", "True"},
      {"MoveList", "True"}, {"Sound", "False"},   {"Scale", "150"},  {"LegalTargets", "False"}, {"Glide", "False"}};
  std::string out = "[ZELVO SATRANC]\r\n";
  for (const auto& [k, v] : keys) {
    if (k != key_to_change) {
      out += k + "=" + v + "\r\n";
    } else if (value) {
      out += k + "=" + *value + "\r\n";
    }
  }
  return out;
}

// With no file present yet, the save writes all thirteen keys in a fixed order, with CR LF line
// ends. Flags of -1 and 0 appear as True and False. Fields left alone show their defaults, such as
// Stone=1 and Scale=100.
TEST_F(SettingsFile, FirstSaveWritesTheWholeLayout) {
  Settings s;
  s.level = 2;
  s.board_style = 4;
  s.background = 3;
  s.window_left = 2550;
  s.window_top = 1980;
  s.ruler_on = -1;
  s.music_on = 0;
  save_settings(path_, s);
  EXPECT_EQ(read(),
            "[ZELVO SATRANC]\r\n"
            "Level=2\r\n"
            "Board=4\r\n"
            "Stone=1\r\n"
            "BackGround=3\r\n"
            "Window.Pos.X=2550\r\n"
            "Window.Pos.Y=1980\r\n"
            "Ruler=True\r\n"
            "Music=False\r\n"
            "MoveList=False\r\n"
            "Sound=True\r\n"
            "Scale=100\r\n"
            "LegalTargets=True\r\n"
            "Glide=True\r\n");
  // The file name comes from settings_path, and nothing else is left behind.
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"zelvosatranc.ini"});
}

TEST_F(SettingsFile, SavedSettingsLoadBackUnchanged) {
  // Settings is built field by field in declaration order. Only the fields checked below must
  // survive the round trip.
  const Settings cases[] = {
      {1, 1, 1, 1, 0, 0, true, 0, 0, 0, -1, 100, -1, -1, -1, "", false},
      {2, 7, 5, 4, -120, 11520.5f, true, -1, -1, -1, -1, 100, -1, -1, -1, "", false},
      {0, 2, 3, 1, 15, 30, true, 0, 0, -1, 0, 0, -1, -1, -1, "tr", true},
      {1, 3, 2, 2, 1234.5f, -45000, true, 0, -1, 0, 0, 150, -1, -1, -1, "", true},
      {2, 5, 4, 3, 0.25f, 4194304, true, -1, 0, -1, -1, 100, -1, -1, -1, "en", true},
  };
  for (const Settings& s : cases) {
    save_settings(path_, s);
    const Settings back = load_settings(path_);
    // The file's text is shown with any failure.
    SCOPED_TRACE(read());
    EXPECT_EQ(back.level, s.level);
    EXPECT_EQ(back.board_style, s.board_style);
    EXPECT_EQ(back.piece_style, s.piece_style);
    EXPECT_EQ(back.background, s.background);
    EXPECT_EQ(back.window_left, s.window_left);
    EXPECT_EQ(back.window_top, s.window_top);
    // A saved position always reads back as stored.
    EXPECT_TRUE(back.window_pos_stored);
    EXPECT_EQ(back.ruler_on, s.ruler_on);
    EXPECT_EQ(back.music_on, s.music_on);
    EXPECT_EQ(back.move_list_on, s.move_list_on);
    EXPECT_EQ(back.sound_on, s.sound_on);
    EXPECT_EQ(back.legal_targets_on, s.legal_targets_on);
    EXPECT_EQ(back.language, s.language);
  }
}

// The answer "Bir daha sorma" goes after every older key, and a file that
// never had it is written as before.
TEST_F(SettingsFile, StopAskingIsTheLastKeyAndOnlyOnceChosen) {
  Settings s;
  save_settings(path_, s);
  // With the default of -1, the key is not written at all.
  EXPECT_EQ(read().find("AskBeforeReplace"), std::string::npos);
  EXPECT_EQ(load_settings(path_).ask_before_replace, -1);
  s.ask_before_replace = 0;
  save_settings(path_, s);
  // Once chosen, it is written after Glide, the last of the older keys.
  EXPECT_NE(read().find("Glide=True\r\nAskBeforeReplace=False\r\n"), std::string::npos);
  EXPECT_EQ(load_settings(path_).ask_before_replace, 0);
}

// The language goes last and only once chosen; going back to the desktop's
// language leaves the key, empty, rather than the old choice; a value no
// version writes reads as the desktop's.
TEST_F(SettingsFile, LanguageIsKeptOnlyOnceChosen) {
  Settings s;
  save_settings(path_, s);
  EXPECT_EQ(read().find("Language"), std::string::npos);
  s.language = "en";
  save_settings(path_, s);
  EXPECT_NE(read().find("Glide=True\r\nLanguage=en\r\n"), std::string::npos);
  Settings back = load_settings(path_);
  EXPECT_EQ(back.language, "en");
  back.language.clear();
  save_settings(path_, back);
  EXPECT_NE(read().find("Glide=True\r\nLanguage=\r\n"), std::string::npos);
  EXPECT_EQ(load_settings(path_).language, "");
  // A value outside the known ones reads as the desktop's language, which is the empty string.
  put_ini_value(path_, settings_section, "Language", "de");
  EXPECT_EQ(load_settings(path_).language, "");
}

// Positions are written without an exponent, to seven significant digits, with trailing zeros
// dropped. So 1.2345678 gives 1.234568 and 12345678 gives 12345680, while 1e9 stays 1000000000. -0
// is written as 0.
TEST_F(SettingsFile, WindowPositionIsWrittenInPlainDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {2550, "2550"},         {-120, "-120"},         {1234.5f, "1234.5"},     {0, "0"},
      {-0.0f, "0"},           {0.25f, "0.25"},        {-0.5f, "-0.5"},         {32767, "32767"},
      {1.2345678f, "1.234568"}, {12345678, "12345680"}, {1e9f, "1000000000"}, {0.0001f, "0.0001"},
  };
  for (const auto& c : cases) {
    Settings s;
    s.window_left = c.value;
    save_settings(path_, s);
    EXPECT_EQ(get_ini_value(path_, "ZELVO SATRANC", "Window.Pos.X", "?"), c.text) << c.value;
  }
}

TEST_F(SettingsFile, MissingFileGivesDefaults) {
  // A missing file, a folder in its place and an empty path all give the defaults.
  for (const std::string& path : {path_, dir_.string(), std::string()}) {
    const Settings s = load_settings(path);
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.board_style, 1);
    EXPECT_EQ(s.piece_style, 1);
    EXPECT_EQ(s.background, 1);
    EXPECT_FALSE(s.window_pos_stored);
    EXPECT_EQ(s.ruler_on, -1);
    EXPECT_EQ(s.music_on, 0);
    EXPECT_EQ(s.move_list_on, 0);
    EXPECT_EQ(s.sound_on, -1);
    EXPECT_EQ(s.legal_targets_on, -1);
  }
}

// One damaged key at a time in an otherwise sound file; the other keys must
// still read their stored values.
TEST_F(SettingsFile, DamagedValuesGiveDefaults) {
  // Maps a key to the Settings field it loads into; any key not named here reads music_on.
  const auto field = [](const Settings& s, const std::string& key) -> int {
    if (key == "Level") return s.level;
    if (key == "Board") return s.board_style;
    if (key == "Stone") return s.piece_style;
    if (key == "BackGround") return s.background;
    if (key == "Ruler") return s.ruler_on;
    if (key == "MoveList") return s.move_list_on;
    if (key == "Sound") return s.sound_on;
    if (key == "LegalTargets") return s.legal_targets_on;
    if (key == "Scale") return s.window_scale;
    if (key == "Glide") return s.glide_on;
    return s.music_on;
  };
  // Numbers round half to even: 2.5 and 1.5 give 2, 0.5 gives 0 and 3.5 gives 4. A comma may stand
  // for the point, and surrounding spaces are allowed. A value outside its range, such as Level 3
  // or Board 8, or an unreadable one gives the default. Booleans take True or False in any case,
  // or a number, where any nonzero number is true; anything else keeps the default.
  const struct {
    const char* key;
    std::optional<std::string> stored;  // nullopt: the key is missing
    // The value the field must hold after loading.
    int expected;
  } cases[] = {
      {"Level", std::nullopt, 1}, {"Level", "", 1},      {"Level", "abc", 1},   {"Level", "99999", 1},
      {"Level", "2.5", 2},        {"Level", " 2 ", 2},   {"Level", "1.5", 2},   {"Level", "0.5", 0},
      {"Level", "3", 1},          {"Level", "-1", 1},    {"Level", "2abc", 1},  {"Level", "1,6", 2},
      {"Level", "+2", 2},         {"Level", "inf", 1},   {"Level", "0x2", 1},   {"Level", "1.2.3", 1},
      {"Board", "7", 7},          {"Board", "8", 1},     {"Board", "0", 1},     {"Board", "6.5", 6},
      {"Board", "-32769", 1},     {"Stone", "5", 5},     {"Stone", "6", 1},     {"Stone", "nan", 1},
      {"BackGround", "4", 4},     {"BackGround", "5", 1}, {"BackGround", "3.5", 4},
      {"Ruler", std::nullopt, -1}, {"Ruler", "", -1},    {"Ruler", "1", -1},    {"Ruler", "0", 0},
      {"Ruler", "-1", -1},        {"Ruler", "TRUE", -1}, {"Ruler", "false", 0}, {"Ruler", "abc", -1},
      {"Music", std::nullopt, 0}, {"Music", "tRuE", -1}, {"Music", "2", -1},    {"Music", "0.0", 0},
      {"Music", "yes", 0},        {"Level", "0", 0},     {"MoveList", std::nullopt, 0},
      {"MoveList", "True", -1},   {"MoveList", "0", 0},  {"MoveList", "abc", 0},
      // Absent in every file saved before the effects could be switched off.
      {"Sound", std::nullopt, -1}, {"Sound", "0", 0},    {"Sound", "abc", -1},  {"Sound", "True", -1},
      // The window's size: only the four sizes of the menu; absent is the normal one.
      {"Scale", std::nullopt, 100}, {"Scale", "0", 0},   {"Scale", "200", 200}, {"Scale", "120", 100},
      {"Scale", "300", 100},      {"Scale", "-50", 100}, {"Scale", "abc", 100},
      {"Glide", std::nullopt, -1}, {"Glide", "False", 0}, {"Glide", "abc", -1},
      {"LegalTargets", std::nullopt, -1}, {"LegalTargets", "False", 0}, {"LegalTargets", "abc", -1},
  };
  for (const auto& c : cases) {
    write(full_file(c.key, c.stored));
    const Settings s = load_settings(path_);
    EXPECT_EQ(field(s, c.key), c.expected) << c.key << "=" << c.stored.value_or("(missing)");
    // An undamaged key next to it still reads its stored value.
    EXPECT_EQ(field(s, c.key == std::string("Music") ? "Board" : "Music"),
              c.key == std::string("Music") ? 4 : -1);
  }
}

// The position counts as stored only when both X and Y read as numbers within float range, and
// 1e39 is beyond it. Spaces around the number and a comma for the point are accepted.
TEST_F(SettingsFile, WindowPositionNeedsBothUsableNumbers) {
  const struct {
    const char* key;
    std::optional<std::string> stored;
    bool stored_expected;
    float left;
  } cases[] = {
      {"Window.Pos.X", std::nullopt, false, 0}, {"Window.Pos.Y", std::nullopt, false, 0},
      {"Window.Pos.X", "abc", false, 0},        {"Window.Pos.Y", "", false, 0},
      {"Window.Pos.X", "1e39", false, 0},       {"Window.Pos.X", " -120 ", true, -120},
      {"Window.Pos.X", "1234,5", true, 1234.5f}, {"Window.Pos.X", "1234.5", true, 1234.5f},
  };
  for (const auto& c : cases) {
    write(full_file(c.key, c.stored));
    const Settings s = load_settings(path_);
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored.value_or("(missing)"));
    EXPECT_EQ(s.window_pos_stored, c.stored_expected);
    if (c.stored_expected) {
      EXPECT_EQ(s.window_left, c.left);
      // Y keeps full_file's 30 whenever X was usable.
      EXPECT_EQ(s.window_top, 30);
    }
  }
}

// A number read as true is written back as the word True, in the same place and with the file's CR
// LF. The file then equals full_file with Ruler=True.
TEST_F(SettingsFile, RulerStoredAsNumberIsWrittenBackAsWord) {
  write(full_file("Ruler", "1"));
  save_settings(path_, load_settings(path_));
  EXPECT_EQ(get_ini_value(path_, "ZELVO SATRANC", "Ruler", ""), "True");
  EXPECT_EQ(read(), full_file("Ruler", "True"));
}

// A hand-edited file in LF: the keys are replaced in place with their own
// spelling, the missing ones go after the section's last key, and everything
// else, comments and other sections included, stays byte for byte.
TEST_F(SettingsFile, SaveKeepsTheRestOfTheFile) {
  write(
      "; kept comment\n"
      "[Other]\n"
      "Level=9\n"
      "\n"
      "[zelvo satranc]\n"
      "  level = 1\n"
      "Extra=keep me\n"
      "STONE=2\n"
      "; a comment about the next section\n"
      "\n"
      "[Last]\n"
      "Music=odd");
  // The header and keys match without regard to case, and "  level = 1" is found despite its
  // spaces. The missing keys are placed after STONE, ahead of the comment that belongs to [Last].
  // The file's lack of a final line break is kept.
  Settings s;
  s.level = 2;
  s.piece_style = 5;
  s.window_left = 10;
  s.window_top = 20;
  save_settings(path_, s);
  EXPECT_EQ(read(),
            "; kept comment\n"
            "[Other]\n"
            "Level=9\n"
            "\n"
            "[zelvo satranc]\n"
            "level=2\n"
            "Extra=keep me\n"
            "STONE=5\n"
            "Board=1\n"
            "BackGround=1\n"
            "Window.Pos.X=10\n"
            "Window.Pos.Y=20\n"
            "Ruler=True\n"
            "Music=False\n"
            "MoveList=False\n"
            "Sound=True\n"
            "Scale=100\n"
            "LegalTargets=True\n"
            "Glide=True\n"
            "; a comment about the next section\n"
            "\n"
            "[Last]\n"
            "Music=odd");
}

// put_ini_value returns -1 on success. A new section goes after the others, following a blank
// line, and the last line gets its missing break first. A new key in [Other] goes after that
// section's last key, A.
TEST_F(SettingsFile, NewSectionIsAddedAfterTheOthers) {
  write("[Other]\r\nA=1");
  EXPECT_EQ(put_ini_value(path_, "ZELVO SATRANC", "Level", "2"), -1);
  EXPECT_EQ(read(), "[Other]\r\nA=1\r\n\r\n[ZELVO SATRANC]\r\nLevel=2\r\n");
  EXPECT_EQ(put_ini_value(path_, "Other", "B", "x y"), -1);
  EXPECT_EQ(read(), "[Other]\r\nA=1\r\nB=x y\r\n\r\n[ZELVO SATRANC]\r\nLevel=2\r\n");
}

// The byte-order mark at the start is skipped, and spaces and quotes around a value are dropped.
// Lines starting with ';' are comments. The first of two equal keys wins, so Board=3 beats
// board=4. Only the first section with a matching name is searched, so the Stone in the second one
// is not found.
TEST_F(SettingsFile, ReadingFindsKeysAsIniFilesAlwaysDid) {
  write(
      "\xEF\xBB\xBF[ZELVO SATRANC]\r\n"
      "Level = \"2\" \r\n"
      ";Board=5\r\n"
      "Board=3\r\n"
      "board=4\r\n"
      "[Other]\r\n"
      "Stone=4\r\n"
      "[zelvo satranc]\r\n"
      "Stone=5\r\n");
  const struct {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"ZELVO SATRANC", "Level", "2"},    {"zelvo satranc", "LEVEL", "2"},
      {"ZELVO SATRANC", "Board", "3"},    {"Other", "Stone", "4"},
      {"ZELVO SATRANC", "Stone", "dflt"}, {"ZELVO SATRANC", ";Board", "dflt"},
      {"Missing", "Level", "dflt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(get_ini_value(path_, c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
  }
  // A file that does not exist gives the default.
  EXPECT_EQ(get_ini_value(path_ + ".none", "ZELVO SATRANC", "Level", "dflt"), "dflt");
}

// Values are cut to 49 characters when read, and so is the default returned for a missing key.
// Writing keeps the whole value.
TEST_F(SettingsFile, ValuesAreCutAtFortyNineCharacters) {
  const std::string long_text(60, 'x');
  const std::string exact(49, 'y');
  ASSERT_EQ(put_ini_value(path_, "S", "Long", long_text + "z"), -1);
  ASSERT_EQ(put_ini_value(path_, "S", "Exact", exact), -1);
  EXPECT_EQ(get_ini_value(path_, "S", "Long", ""), std::string(49, 'x'));
  EXPECT_EQ(get_ini_value(path_, "S", "Exact", ""), exact);
  EXPECT_EQ(get_ini_value(path_, "S", "Missing", long_text), std::string(49, 'x'));
  // The file itself keeps the whole value.
  EXPECT_NE(read().find(long_text + "z"), std::string::npos);

  // The value is cut before it is trimmed, so " 2" followed by 47 spaces still reads as level 2.
  write(full_file("Level", " 2" + std::string(60, ' ')));
  EXPECT_EQ(load_settings(path_).level, 2);
}

// put_ini_value returns 0 for names or values it cannot store. These include an empty section and
// a section containing ']'. An empty key is refused, as is a key containing '=' or starting with
// ';' or '['. So are line breaks in a value or a section name.
TEST_F(SettingsFile, UnstorableNamesAndValuesAreRefused) {
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"", "Level", "1"},  {"A]B", "Level", "1"}, {"S", "", "1"},       {"S", "a=b", "1"},
      {"S", ";c", "1"},    {"S", "[x", "1"},      {"S", "k", "1\r\n[X]"}, {"S\n", "k", "1"},
  };
  write("[S]\r\nk=old\r\n");
  for (const auto& c : cases) {
    EXPECT_EQ(put_ini_value(path_, c.section, c.key, c.value), 0) << c.section << "/" << c.key;
  }
  // Refused writes leave the file as it was.
  EXPECT_EQ(read(), "[S]\r\nk=old\r\n");
  // An empty path, a path into a missing folder and a folder's own path are refused too.
  EXPECT_EQ(put_ini_value("", "S", "k", "1"), 0);
  EXPECT_EQ(put_ini_value((dir_ / "no-such-folder" / "x.ini").string(), "S", "k", "1"), 0);
  EXPECT_EQ(put_ini_value(dir_.string(), "S", "k", "1"), 0);
}

// Runs `write` where the folder's permissions bind. Root ignores them, so as
// root the write runs in a child process that has given up root.
std::int16_t as_unprivileged(const std::function<std::int16_t()>& write) {
  if (::geteuid() != 0) return write();
  // The child reports through its exit code: 1 when write returned -1, 0 otherwise, and 2 when
  // root could not be given up. _exit skips the exit handlers the child shares with the parent's
  // test run.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group is set first, because after setuid gives up root the process can no longer change
    // it.
    const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    ::_exit(dropped ? (write() == -1 ? 1 : 0) : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that did not exit normally, or could not drop root, fails the test. 99 is neither
  // result, so the caller's check fails as well.
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 2) {
    ADD_FAILURE() << "could not run the write without root";
    return 99;
  }
  // Maps the exit code back onto put_ini_value's results.
  return WEXITSTATUS(status) == 1 ? -1 : 0;
}

// The file stays writable, but the folder becomes read-only. The direct put must return 0, and
// after the full save the old bytes remain with no other file beside them. Level stays at 2, the
// value from full_file.
TEST_F(SettingsFile, WriteIntoReadOnlyFolderFailsAndKeepsTheOldFile) {
  const std::string old_content = full_file("", std::nullopt);
  write(old_content);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read);
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  Settings changed;
  changed.level = 1;
  EXPECT_EQ(as_unprivileged([&] { return put_ini_value(path_, "ZELVO SATRANC", "Level", "1"); }), 0);
  as_unprivileged([&] {
    save_settings(path_, changed);
    return std::int16_t{0};
  });
  EXPECT_EQ(read(), old_content);
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"zelvosatranc.ini"});
  EXPECT_EQ(load_settings(path_).level, 2);
}

// Another process saves over and over and is finally killed wherever it is;
// every read meanwhile and the file left at the end must be one whole save.
TEST_F(SettingsFile, ReadersNeverSeeAHalfWrittenFile) {
  // Two settings whose files differ. whole_a and whole_b are the only texts a reader may see.
  Settings a;
  Settings b;
  b.level = 2;
  b.board_style = 7;
  b.window_left = -1234.5f;
  save_settings(path_, b);
  const std::string whole_b = read();
  save_settings(path_, a);
  const std::string whole_a = read();

  const pid_t child = ::fork();
  // The child saves b and a in turn until it is killed, so it may die in the middle of a save.
  if (child == 0) {
    for (;;) {
      save_settings(path_, b);
      save_settings(path_, a);
    }
  }
  // Read for a while, and on until the writer has been seen at work at least
  // once, however slow the disk.
  int changes = 0;
  std::string last = whole_a;
  std::string torn;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Reads at least 300 times, and keeps going until a change has been seen, but never past ten
  // seconds. The first read that matches neither whole file ends the loop.
  for (int i = 0; torn.empty() && (i < 300 || changes == 0) && std::chrono::steady_clock::now() < give_up; ++i) {
    const std::string now = read();
    // An empty read also counts as torn.
    if (now != whole_a && now != whole_b) torn = now.empty() ? "(empty)" : now;
    changes += now != last;
    last = now;
    ::usleep(200);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(torn, "");
  const std::string final_content = read();
  // After SIGKILL, the file left behind must still be one of the two whole saves.
  EXPECT_TRUE(final_content == whole_a || final_content == whole_b) << final_content;
  EXPECT_GT(changes, 0) << "the writer never got to run";
}

// Saving through a symbolic link updates the file it points to, leaves the link a link, and keeps
// the target's owner-only read and write mode.
TEST_F(SettingsFile, SaveKeepsTheFileModeAndWritesThroughLinks) {
  write(full_file("", std::nullopt));
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  const fs::path link = dir_ / "link.ini";
  fs::create_symlink(path_, link);
  Settings s;
  s.board_style = 6;
  save_settings(link.string(), s);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(load_settings(path_).board_style, 6);
  EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A file grown past any settings file of ours is damage: the defaults are
// used and the file is left exactly as it was found. One at the limit is
// still read.
TEST_F(SettingsFile, OversizedFileGivesDefaultsAndIsLeftAlone) {
  const std::string keys = full_file("", std::nullopt);
  // The filler is sized so that the keys, "; " and the filler total exactly max_ini_file_size. The
  // filler sits on a comment line, so only the keys load.
  const std::string at_limit = keys + "; " + std::string(max_ini_file_size - keys.size() - 2, 'x');
  ASSERT_EQ(at_limit.size(), max_ini_file_size);
  write(at_limit);
  EXPECT_EQ(load_settings(path_).level, 2);

  // One byte over the limit.
  const std::string over = at_limit + "x";
  write(over);
  const Settings loaded = load_settings(path_);
  EXPECT_EQ(loaded.level, Settings{}.level);
  EXPECT_EQ(loaded.board_style, Settings{}.board_style);
  EXPECT_FALSE(loaded.window_pos_stored);
  // The save refuses with EFBIG and the put refuses with 0, so the file stays the same byte for
  // byte.
  EXPECT_EQ(save_settings(path_, loaded).error, EFBIG);
  EXPECT_EQ(put_ini_value(path_, "ZELVO SATRANC", "Level", "1"), 0);
  EXPECT_TRUE(read() == over);
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"zelvosatranc.ini"});
}

// The file name is joined to the folder with or without a trailing slash; an empty folder gives
// the bare name.
TEST(SettingsPath, FileSitsInTheProgramFolder) {
  EXPECT_EQ(settings_path("/opt/zelvo"), "/opt/zelvo/zelvosatranc.ini");
  EXPECT_EQ(settings_path("/opt/zelvo/"), "/opt/zelvo/zelvosatranc.ini");
  EXPECT_EQ(settings_path(""), "zelvosatranc.ini");
}

}  // namespace
}  // namespace zelvo
