// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game looks for its data and keeps its files, for the build
// folder, an installed program and a portable copy.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_places.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

// The settings file name every lookup below is given and must place.
constexpr const char* settings_name = "zelvosatranc.ini";

// Each test gets its own folder, named by process id and test name so concurrent runs and other
// tests never share it; it is cleared before use and removed afterwards.
class Places : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("zelvo-places-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // PREFIX/bin/zelvosatranc, with PREFIX/share/zelvosatranc when `installed`.
  std::string program(const std::string& prefix, bool installed) {
    fs::create_directories(root / prefix / "bin");
    if (installed) fs::create_directories(root / prefix / "share/zelvosatranc");
    return (root / prefix / "bin/zelvosatranc").string();
  }
  std::string at(const std::string& relative) const { return (root / relative).string(); }

  fs::path root;
};

// Not installed puts everything beside the program; installed puts data in the share folder and
// settings and saves under the user folders, where relative user folders are ignored; an ini
// beside the program, or no home, keeps settings and saves beside it.
TEST_F(Places, FollowTheLayoutAndTheEnvironment) {
  struct Case {
    const char* what;
    bool installed;
    bool ini_beside;
    UserFolders user;
    std::string data, settings, saves;  // relative to root, or absolute
  };
  const std::string beside = "p/bin";
  const std::string share = "p/share/zelvosatranc";
  const Case cases[] = {
      {"build folder", false, false, {"/home/u", "", ""}, beside, beside + "/zelvosatranc.ini", beside},
      {"installed, defaults", true, false, {"/home/u", "", ""}, share,
       "/home/u/.config/zelvosatranc/zelvosatranc.ini", "/home/u/.local/share/zelvosatranc"},
      {"installed, XDG set", true, false, {"/home/u", "/cfg", "/dat"}, share, "/cfg/zelvosatranc/zelvosatranc.ini",
       "/dat/zelvosatranc"},
      {"installed, relative XDG ignored", true, false, {"/home/u", "cfg", "dat"}, share,
       "/home/u/.config/zelvosatranc/zelvosatranc.ini", "/home/u/.local/share/zelvosatranc"},
      {"portable copy", true, true, {"/home/u", "/cfg", "/dat"}, share, beside + "/zelvosatranc.ini", beside},
      {"no home", true, false, {"", "", ""}, share, beside + "/zelvosatranc.ini", beside},
  };
  // Absolute paths pass through; relative ones are joined to the test folder.
  const auto full = [&](const std::string& p) { return p.front() == '/' ? p : at(p); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilt for each case, so no share folder or ini from an earlier case remains.
    fs::remove_all(root / "p");
    const std::string exe = program("p", c.installed);
    if (c.ini_beside) std::ofstream(root / beside / "zelvosatranc.ini") << "[ZELVO SATRANC]\n";
    const FilePlaces places = find_file_places(exe, c.user, settings_name);
    EXPECT_EQ(places.data_dir, full(c.data));
    EXPECT_EQ(places.settings_file, full(c.settings));
    EXPECT_EQ(places.save_dir, full(c.saves));
    EXPECT_EQ(places.installed, c.installed);
  }
}

// A trailing slash is not doubled in the settings path, while the data and save folders come back
// exactly as given; an empty folder puts the settings under "./".
TEST(PlacesBeside, OneFolderHoldsEverything) {
  for (const char* folder : {"/opt/zelvo", "/opt/zelvo/"}) {
    SCOPED_TRACE(folder);
    const FilePlaces places = places_beside(folder, settings_name);
    EXPECT_EQ(places.data_dir, folder);
    EXPECT_EQ(places.settings_file, "/opt/zelvo/zelvosatranc.ini");
    EXPECT_EQ(places.save_dir, folder);
    EXPECT_FALSE(places.installed);
  }
  EXPECT_EQ(places_beside("", settings_name).settings_file, "./zelvosatranc.ini");
}

// Every missing folder on the way to the file is made, with mode 0700 on the one checked; a second
// call on existing folders still returns 0, and a plain file in the path gives a nonzero result.
TEST_F(Places, FoldersAreMadePrivateAndFailuresReported) {
  const std::string file = at("a/b/c/zelvosatranc.ini");
  EXPECT_EQ(make_folder_for(file), 0);
  EXPECT_TRUE(fs::is_directory(root / "a/b/c"));
  struct stat st {};
  ASSERT_EQ(::stat(at("a/b").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(make_folder_for(file), 0);  // already there

  std::ofstream(root / "plain") << "x";
  EXPECT_NE(make_folder_for(at("plain/x/y.dat")), 0);
}

TEST_F(Places, EnvironmentIsRead) {
  // The lookup stands in for the environment: a null answer becomes an empty string, and the names
  // read are HOME, XDG_DATA_HOME and one for the config home.
  const UserFolders u = user_folders_from([](const char* name) -> const char* {
    const std::string n = name;
    return n == "HOME" ? "/h" : n == "XDG_DATA_HOME" ? "/d" : nullptr;
  });
  EXPECT_EQ(u.home, "/h");
  EXPECT_EQ(u.config_home, "");
  EXPECT_EQ(u.data_home, "/d");
}

}  // namespace
}  // namespace zelvo
