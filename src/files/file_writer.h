// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way this program writes a file it keeps: saved games, the quick
// save, the settings, exported games and screen pictures all go through
// write_file_replacing, so they share one set of guarantees and report
// failures the same way:
//
// - The file holds the whole old content or the whole new content, whenever
//   the program is stopped: the new text goes to a temporary file in the same
//   folder, which is flushed to disk and then renamed over the old one, and
//   the folder is flushed so the rename survives a power cut.
// - The temporary file is created new and exclusively, under a name nobody
//   can guess, so a link or file planted in the folder is never written
//   through. Its name is "." + file name + ".tmp-" + 12 letters or digits.
// - A path that is a symbolic link is written through to the file the link
//   points at; the link stays.
// - The file keeps its permission bits (and, where allowed, its owner).
// - A file without write permission for its owner is refused with EACCES and
//   left as it is, even for root, which the system itself would let through.
// - After a successful write, temporary files of the same file older than a
//   minute, left by a write that was killed, are removed.

#include <functional>
#include <string>
#include <string_view>

namespace zelvo {

// The outcome of a write. `error` is 0 on success, otherwise the errno that
// stopped it; the old file is then as it was.
struct FileWriteResult {
  int error = 0;
  bool ok() const { return error == 0; }
  explicit operator bool() const { return ok(); }
};

// Puts `content` in place of the file at `path`.
FileWriteResult write_file_replacing(const std::string& path, std::string_view content);

// The steps of a write, in order, for the hooks below.
enum class FileWriteStep { create_temp, write, sync_file, close, rename, sync_folder, clean_up };

// Lets tests stop a write at a chosen step. `before` is called ahead of each
// step with the temporary file's path (empty before it exists); a non-zero
// errno it returns makes that step fail with it. Once the rename is done the
// write has succeeded, so a failed sync_folder or clean_up only skips that
// step.
struct FileWriteHooks {
  std::function<int(FileWriteStep step, const std::string& temp_path)> before;
};

FileWriteResult write_file_replacing(const std::string& path, std::string_view content,
                                     const FileWriteHooks& hooks);

// Whether `name` (a file name without folder) is one of the temporary files
// write_file_replacing makes for the file named `target_name`.
bool is_temp_file_name(std::string_view name, std::string_view target_name);

// A short Turkish reason for an errno, for the messages the player reads:
// "izin yok", "disk dolu", "klasör yok", ... Each is a text of the catalogue
// (marked N_), translated where it is shown (game/file_reports.h); an errno
// without one of its own gives the system's text for it.
std::string file_error_reason(int error);

}  // namespace zelvo
