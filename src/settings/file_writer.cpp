/*
 * Replaces a file without ever leaving a partial one: the content goes into a hidden temporary
 * file in the target's folder, is flushed, and is then renamed over the target. The folder is
 * flushed afterwards so the rename is stored too. file_error_reason turns the errno that the write
 * returns into a short message.
 */
#include "settings/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zelvo {
namespace {

namespace fs = std::filesystem;

// One write call may store fewer bytes than asked, so it loops until all are written. It returns 0
// when done, or the errno that stopped it.
int write_all(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

FileWriteResult write_file_replacing(const std::string& path, std::string_view content) {
  if (path.empty()) return {ENOENT};
  std::error_code ec;
  fs::path target(path);
  // Writing through a link keeps the link.
  if (fs::is_symlink(target, ec)) {
    // Resolving the link makes the rename replace the file it points to, not the link itself. If
    // resolving fails, the link's own path is used.
    const fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  int fd = -1;
  fs::path temp;
  // O_EXCL refuses a name that already exists, so the next attempt number is tried. Any other open
  // error ends the write at once. EEXIST comes back after 100 names are found taken.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                     std::to_string(attempt));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return {errno};
  }
  if (fd < 0) return {EEXIST};

  struct stat old_file {};
  // The replacement keeps the old file's permission bits. A new file keeps 0666 as cut by the
  // umask.
  if (::stat(target.c_str(), &old_file) == 0) ::fchmod(fd, old_file.st_mode & 07777);

  int error = write_all(fd, content);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  // The rename comes only after a full write, fsync and close, so the target is always either the
  // old file or the whole new one.
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return {error};
  }

  // Make the rename itself survive a power cut; the write counts as done even
  // if the folder cannot be flushed.
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return {};
}

std::string file_error_reason(int error) {
  switch (error) {
    case 0: return "";
    case EACCES:
    case EPERM:
    case EROFS: return "izin yok";
    case ENOSPC:
    case EDQUOT: return "disk dolu";
    case EFBIG: return "dosya boyutu sınırı aşıldı";
    case ENOENT:
    case ENOTDIR: return "klasör yok";
    case EIO: return "giriş/çıkış hatası";
    case EISDIR: return "bu bir klasör";
    // Any errno not listed falls back to the system's own text.
    default: return std::strerror(error);
  }
}

}  // namespace zelvo
