// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>

// Marks a text for the catalogue (language/words.h): the reasons are Turkish
// here and translated where they are shown, so the files need no language.
#ifndef N_
#define N_(text) text
#endif

namespace zelvo {
namespace {

constexpr std::string_view temp_marker = ".tmp-";
constexpr std::size_t temp_random_length = 12;
constexpr std::string_view temp_alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// A temporary file this old belongs to a write that will never finish.
constexpr std::time_t stale_after_seconds = 60;
// As many links as the system itself follows before it gives up.
constexpr int max_links = 40;

// "." + the file name, shortened where needed so the whole temporary name
// still fits in a folder entry.
std::string temp_prefix(std::string_view target_name) {
  constexpr std::size_t room = NAME_MAX - 1 - temp_marker.size() - temp_random_length;
  std::string prefix = ".";
  prefix += target_name.substr(0, room);
  prefix += temp_marker;
  return prefix;
}

std::string random_letters() {
  unsigned char bytes[temp_random_length];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  std::string out;
  for (const unsigned char b : bytes) out += temp_alphabet[b % temp_alphabet.size()];
  return out;
}

std::pair<std::string, std::string> split_path(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  if (slash == 0) return {"/", path.substr(1)};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

// The file a write to `path` lands in: `path` itself, or where its chain of
// symbolic links ends (which need not exist yet).
int resolve_links(std::string& path) {
  for (int hop = 0; hop <= max_links; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(st.st_mode)) return 0;
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (length < 0) return errno;
    std::string link(buffer, static_cast<std::size_t>(length));
    if (link.empty()) return ENOENT;
    path = link.front() == '/' ? link : split_path(path).first + "/" + link;
  }
  return ELOOP;
}

int write_all(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

void remove_stale_temp_files(const std::string& folder, const std::string& target_name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    if (!is_temp_file_name(entry->d_name, target_name)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
    if (now - st.st_mtime <= stale_after_seconds) continue;  // perhaps another save at work
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace

bool is_temp_file_name(std::string_view name, std::string_view target_name) {
  const std::string prefix = temp_prefix(target_name);
  if (name.size() != prefix.size() + temp_random_length || name.substr(0, prefix.size()) != prefix) return false;
  return name.substr(prefix.size()).find_first_not_of(temp_alphabet) == std::string_view::npos;
}

FileWriteResult write_file_replacing(const std::string& path, std::string_view content) {
  return write_file_replacing(path, content, FileWriteHooks{});
}

FileWriteResult write_file_replacing(const std::string& path, std::string_view content,
                                     const FileWriteHooks& hooks) {
  if (path.empty()) return {ENOENT};
  std::string target = path;
  if (const int error = resolve_links(target)) return {error};
  const auto [folder, name] = split_path(target);
  if (name.empty() || name == "." || name == "..") return {EISDIR};

  struct stat old_file {};
  const bool replacing = ::stat(target.c_str(), &old_file) == 0;
  if (replacing) {
    if (S_ISDIR(old_file.st_mode)) return {EISDIR};
    if (!S_ISREG(old_file.st_mode)) return {EINVAL};
    // Root could write anyway; a file its owner made read-only stays as it is.
    if ((old_file.st_mode & S_IWUSR) == 0) return {EACCES};
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return {errno};
  }

  std::string temp;
  const auto hook = [&](FileWriteStep step) { return hooks.before ? hooks.before(step, temp) : 0; };

  if (const int error = hook(FileWriteStep::create_temp)) return {error};
  int fd = -1;
  const std::string prefix = folder + "/" + temp_prefix(name);
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = prefix + random_letters();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return {errno};
  }
  if (fd < 0) return {EEXIST};

  int error = 0;
  if (replacing) {
    if (old_file.st_uid != ::geteuid() || old_file.st_gid != ::getegid()) {
      // Only root may give a file away; for anyone else the new file is theirs.
      (void)::fchown(fd, old_file.st_uid, old_file.st_gid);
    }
    if (::fchmod(fd, old_file.st_mode & 07777) != 0) error = errno;
  }
  if (error == 0) error = hook(FileWriteStep::write);
  if (error == 0) error = write_all(fd, content);
  if (error == 0) error = hook(FileWriteStep::sync_file);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error == 0) error = hook(FileWriteStep::close);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) error = hook(FileWriteStep::rename);
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return {error};
  }

  // From here on the new file is in place and the write counts as done,
  // even if the folder cannot be flushed or cleaned.
  if (hook(FileWriteStep::sync_folder) == 0) {
    const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
      ::fsync(dir_fd);
      ::close(dir_fd);
    }
  }
  if (hook(FileWriteStep::clean_up) == 0) remove_stale_temp_files(folder, name);
  return {};
}

std::string file_error_reason(int error) {
  switch (error) {
    case 0: return "";
    case EACCES:
    case EPERM:
    case EROFS: return N_("izin yok");
    case ENOSPC:
    case EDQUOT: return N_("disk dolu");
    case EFBIG: return N_("dosya boyutu sınırı aşıldı");
    case ENOENT:
    case ENOTDIR: return N_("klasör yok");
    case EIO: return N_("giriş/çıkış hatası");
    case EISDIR: return N_("bu bir klasör");
    case ENAMETOOLONG: return N_("dosya adı çok uzun");
    case ELOOP: return N_("bağlantılar bir döngü oluşturuyor");
    default: return std::strerror(error);
  }
}

}  // namespace zelvo
