// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_writer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace zelvo {
namespace {

namespace fs = std::filesystem;

// Two distinct contents, so every check can tell which one the file holds.
const std::string old_text = "the old content\r\n";
const std::string new_text = "the new content, a little longer\r\n";

class FileWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("zelvo-writer-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "GAME.zvc").string();
  }
  // Some tests leave the folder without write permission, so it is opened back up before removal.
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }

  static void put(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The names left in the folder, used to prove no temporary file or other leftover remains.
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }
  static fs::perms mode_of(const fs::path& path) { return fs::status(path).permissions(); }

  fs::path dir_;
  std::string path_;
};

// Makes the write stop with `error` at `step`.
FileWriteHooks fail_at(FileWriteStep step, int error) {
  // [=] copies step and error into the hook; every other step returns 0 and goes on.
  return {[=](FileWriteStep now, const std::string&) { return now == step ? error : 0; }};
}

// Permission cases fail by themselves; the rest are forced to fail at one step through the hooks;
// in each, the error comes back and the content, the mode and the folder's single entry are
// unchanged.
TEST_F(FileWriter, FailuresReportTheReasonAndKeepTheOldFile) {
  const struct {
    const char* what;
    std::function<void(const std::string& path)> prepare;
    FileWriteHooks hooks;
    int expected;
  } cases[] = {
      {"read-only file", [](const std::string& path) { fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); },
       {}, EACCES},
      {"file without owner write", [](const std::string& path) { fs::permissions(path, fs::perms::owner_read | fs::perms::group_write); },
       {}, EACCES},
      {"temporary file cannot be made", nullptr, fail_at(FileWriteStep::create_temp, EACCES), EACCES},
      {"disk full", nullptr, fail_at(FileWriteStep::write, ENOSPC), ENOSPC},
      {"flush fails", nullptr, fail_at(FileWriteStep::sync_file, EIO), EIO},
      {"close fails", nullptr, fail_at(FileWriteStep::close, EIO), EIO},
      {"rename fails", nullptr, fail_at(FileWriteStep::rename, EXDEV), EXDEV},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    put(path_, old_text);
    if (c.prepare) c.prepare(path_);
    const fs::perms mode = mode_of(path_);
    EXPECT_EQ(write_file_replacing(path_, new_text, c.hooks).error, c.expected);
    EXPECT_EQ(read(path_), old_text);
    EXPECT_EQ(mode_of(path_), mode);
    EXPECT_EQ(entries(), std::set<std::string>{"GAME.zvc"});
    // Write permission is given back so the next case can clear the folder.
    fs::permissions(path_, fs::perms::owner_all);
  }

  // A missing folder or an empty path gives ENOENT; a folder, named plainly or with a trailing
  // slash, gives EISDIR; and none of these calls leaves anything behind.
  EXPECT_EQ(write_file_replacing((dir_ / "no folder" / "x.zvc").string(), new_text).error, ENOENT);
  EXPECT_EQ(write_file_replacing("", new_text).error, ENOENT);
  fs::create_directory(dir_ / "folder.zvc");
  EXPECT_EQ(write_file_replacing((dir_ / "folder.zvc").string(), new_text).error, EISDIR);
  EXPECT_EQ(write_file_replacing(dir_.string() + "/", new_text).error, EISDIR);
  EXPECT_EQ(entries(), (std::set<std::string>{"GAME.zvc", "folder.zvc"}));
  // Reasons are the user-facing text for an errno value.
  EXPECT_EQ(file_error_reason(EACCES), "izin yok");
  EXPECT_EQ(file_error_reason(ENOSPC), "disk dolu");
}

// Root passes any folder permission, so the folder case runs in a child that
// has given root up.
TEST_F(FileWriter, ReadOnlyFolderIsRefused) {
  put(path_, old_text);
  fs::permissions(path_, fs::perms::all);
  // The file itself stays writable while the folder is not, so only the making of a temporary file
  // beside it can fail.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  int error = 0;
  if (::geteuid() != 0) {
    error = write_file_replacing(path_, new_text).error;
  } else {
    const pid_t child = ::fork();
    if (child == 0) {
      // Exit code 255 marks a failed switch away from root; any other exit code is the write's
      // errno, which fits in an exit status.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(255);
      ::_exit(write_file_replacing(path_, new_text).error);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 255) << "could not give up root";
    error = WEXITSTATUS(status);
  }
  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(read(path_), old_text);
  EXPECT_EQ(entries(), std::set<std::string>{"GAME.zvc"});
}

TEST_F(FileWriter, TemporaryFileIsNewUnguessableAndBesideTheTarget) {
  // A link planted under the name older versions used must not be followed.
  const fs::path victim = dir_ / "victim.txt";
  put(victim, "the user's own file");
  // A symbolic link at GAME.zvc.tmp points to the victim; the write must neither follow nor remove
  // it, as the final folder listing shows.
  fs::create_symlink(victim, dir_ / "GAME.zvc.tmp");
  put(path_, old_text);

  std::vector<std::string> temps;
  // At the write step the temporary file must already exist as a new, empty regular file, checked
  // with lstat so a link would not pass.
  const FileWriteHooks look{[&](FileWriteStep step, const std::string& temp) {
    if (step != FileWriteStep::write) return 0;
    temps.push_back(temp);
    struct stat st {};
    EXPECT_EQ(::lstat(temp.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << temp;
    EXPECT_EQ(st.st_size, 0);
    return 0;
  }};
  ASSERT_TRUE(write_file_replacing(path_, new_text, look));
  ASSERT_TRUE(write_file_replacing(path_, old_text, look));
  ASSERT_EQ(temps.size(), 2u);
  // Two saves use different temporary names, each in the target's folder and of the pattern below.
  EXPECT_NE(temps[0], temps[1]);
  for (const std::string& temp : temps) {
    EXPECT_EQ(fs::path(temp).parent_path(), dir_);
    EXPECT_TRUE(is_temp_file_name(fs::path(temp).filename().string(), "GAME.zvc")) << temp;
  }
  EXPECT_EQ(read(victim), "the user's own file");
  EXPECT_FALSE(fs::is_symlink(path_));
  EXPECT_EQ(read(path_), old_text);
  EXPECT_EQ(entries(), (std::set<std::string>{"GAME.zvc", "GAME.zvc.tmp", "victim.txt"}));

  const struct {
    const char* name;
    bool ours;
  } names[] = {
      {".GAME.zvc.tmp-aZ09aZ09aZ09", true}, {".GAME.zvc.tmp-aZ09aZ09aZ0", false},
      {".GAME.zvc.tmp-aZ09aZ09aZ09x", false}, {".GAME.zvc.tmp-aZ09aZ09aZ0.", false},
      {".OTHER.zvc.tmp-aZ09aZ09aZ09", false}, {"GAME.zvc.tmp-aZ09aZ09aZ09", false},
      {"GAME.zvc.tmp", false},
  };
  for (const auto& n : names) EXPECT_EQ(is_temp_file_name(n.name, "GAME.zvc"), n.ours) << n.name;
  // A name at the longest a folder allows still has room for its temporary file.
  const std::string longest(255, 'x');
  EXPECT_TRUE(write_file_replacing((dir_ / longest).string(), new_text));
}

TEST_F(FileWriter, LinksAreWrittenThroughToTheirTarget) {
  fs::create_directory(dir_ / "real");
  const fs::path target = dir_ / "real" / "game.zvc";
  // Each case rebuilds its links; the write must reach the final target through absolute, relative
  // and chained links, leave every link a link, and create the target when it is missing.
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link name -> what it holds
    bool target_exists;
  } cases[] = {
      {"absolute link", {{"GAME.zvc", target.string()}}, true},
      {"relative link", {{"GAME.zvc", "real/game.zvc"}}, true},
      {"chain of links", {{"GAME.zvc", "middle"}, {"middle", "real/game.zvc"}}, true},
      {"link to a file not yet there", {{"GAME.zvc", "real/game.zvc"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, _] : c.links) fs::remove(dir_ / name);
    fs::remove(target);
    for (const auto& [name, to] : c.links) fs::create_symlink(to, dir_ / name);
    if (c.target_exists) put(target, old_text);
    ASSERT_TRUE(write_file_replacing(path_, new_text));
    for (const auto& [name, _] : c.links) EXPECT_TRUE(fs::is_symlink(dir_ / name)) << name;
    EXPECT_EQ(read(target), new_text);
    EXPECT_EQ(fs::directory_iterator(dir_ / "real")->path(), target);  // no temporary file left there
  }
  fs::remove(path_);
  fs::create_symlink("GAME.zvc", path_);
  // A link to itself ends the write with ELOOP.
  EXPECT_EQ(write_file_replacing(path_, new_text).error, ELOOP);
}

TEST_F(FileWriter, ModeIsKept) {
  // The modes include odd ones, execute for others and write for group and others, and each
  // survives the replacement unchanged.
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                               fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec,
                               fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write |
                                   fs::perms::others_write}) {
    put(path_, old_text);
    fs::permissions(path_, mode);
    ASSERT_TRUE(write_file_replacing(path_, new_text));
    EXPECT_EQ(mode_of(path_), mode) << static_cast<int>(mode);
    EXPECT_EQ(read(path_), new_text);
  }
  // A new file gets what the process's file mask allows, as any new file does.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(write_file_replacing((dir_ / "new.zvc").string(), new_text));
  ::umask(mask);
  EXPECT_EQ(mode_of(dir_ / "new.zvc"),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// A save killed at any step leaves the old file or the new one, whole; what a
// killed save leaves behind is cleared by a later save once it is stale.
TEST_F(FileWriter, KilledSaveLeavesOneWholeFileAndItsLeftoversGoLater) {
  // Killing at any step up to and including rename leaves the old content, so rename's hook runs
  // before the rename; from sync_folder on the new content is in place.
  const struct {
    FileWriteStep step;
    const std::string& expected;
  } cases[] = {
      {FileWriteStep::create_temp, old_text}, {FileWriteStep::write, old_text},
      {FileWriteStep::sync_file, old_text},   {FileWriteStep::close, old_text},
      {FileWriteStep::rename, old_text},      {FileWriteStep::sync_folder, new_text},
      {FileWriteStep::clean_up, new_text},
  };
  put(path_, old_text);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    put(path_, old_text);
    const pid_t child = ::fork();
    if (child == 0) {
      const FileWriteHooks die{[&](FileWriteStep now, const std::string&) {
        if (now == c.step) ::kill(::getpid(), SIGKILL);
        return 0;
      }};
      // _exit is reached only when the hook never fired; WIFSIGNALED below requires it to have
      // fired.
      write_file_replacing(path_, new_text, die);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(read(path_), c.expected);
  }
  // Four saves were killed with their temporary file made and not yet renamed.
  EXPECT_EQ(entries().size(), 5u);

  // Fresh leftovers may belong to a save still at work and stay; stale ones of
  // our pattern go, and so does nothing else.
  const std::set<std::string> others = {"GAME.zvc.tmp", ".OTHER.zvc.tmp-aZ09aZ09aZ09", "GAME.zvc.bak"};
  for (const std::string& name : others) put(dir_ / name, "not ours");
  // Every leftover is fresh at this point, so all stay: the file, four leftovers and the three
  // others.
  ASSERT_TRUE(write_file_replacing(path_, new_text));
  EXPECT_EQ(entries().size(), 5u + others.size());

  // Every entry is aged two minutes, enough for the four leftovers to count as stale and go with
  // the next save while the three others stay.
  const auto two_minutes_ago = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const auto& e : fs::directory_iterator(dir_)) fs::last_write_time(e.path(), two_minutes_ago);
  ASSERT_TRUE(write_file_replacing(path_, old_text));
  std::set<std::string> expected = others;
  expected.insert("GAME.zvc");
  EXPECT_EQ(entries(), expected);
  EXPECT_EQ(read(path_), old_text);
}

// With the file-size limit reached the write call fails (the signal it would
// raise is ignored, as the programs do) and the save fails cleanly.
TEST_F(FileWriter, FileSizeLimitFailsCleanly) {
  put(path_, old_text);
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // A 20-byte limit against a 100-byte write; the child's exit status carries the errno, EFBIG,
    // and the old file and the folder must be left as they were.
    const rlimit limit{20, 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(write_file_replacing(path_, std::string(100, 'x')).error);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), EFBIG);
  EXPECT_EQ(read(path_), old_text);
  EXPECT_EQ(entries(), std::set<std::string>{"GAME.zvc"});
}

}  // namespace
}  // namespace zelvo
