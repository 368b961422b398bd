#pragma once
// The one way this program writes a file it keeps: saved games, the quick
// save, the settings, exported games and screen pictures all go through
// write_file_replacing, so they share one set of guarantees (the old file
// or the new one whole, never a mix) and report failures the same way.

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

// A short Turkish reason for an errno, for the messages the player reads:
// "izin yok", "disk dolu", "klasör yok", ...
std::string file_error_reason(int error);

}  // namespace zelvo
