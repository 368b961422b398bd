// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small reader and writer for INI files ("[section]" lines followed by
// "key=value" lines) that changes only the lines it is asked to change.
//
// Section and key names compare without regard to letter case, as INI files
// always have. Reading never fails: whatever cannot be read gives the default.
// Writing replaces the file in one step (a temporary file in the same folder,
// flushed to disk, then renamed over the old one), so an interrupted or failed
// write leaves the previous file whole.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "files/file_writer.h"

namespace zelvo {

// The longest value text the reader hands back; longer values are cut.
inline constexpr std::size_t max_ini_value_length = 49;

// A larger file is no settings file of ours but damage: it reads as if it
// were missing, and writing refuses to touch it.
inline constexpr std::size_t max_ini_file_size = 1024 * 1024;

// One line of a file: its text and the ending it had ("\r\n", "\n", or ""
// for a last line without one), so that untouched lines are written back
// byte for byte.
struct IniLine {
  std::string text;
  std::string eol;
};

// A file read once, for looking up many keys.
class IniFile {
 public:
  enum class State { ok, missing, unreadable, too_large };

  explicit IniFile(const std::string& path);

  State state() const { return state_; }
  // 0, or the errno that kept the file from being read (EFBIG when it is
  // over max_ini_file_size).
  int error() const { return error_; }
  const std::vector<IniLine>& lines() const { return lines_; }

  // As get_ini_value, from the lines read.
  std::string get(const std::string& section, const std::string& key, const std::string& default_text) const;

 private:
  State state_ = State::missing;
  int error_ = 0;
  std::vector<IniLine> lines_;
};

// The text stored under `key` in `section` of the file at `path`, with spaces
// around it and one pair of matching quotes removed; `default_text` when the
// file, the section or the key is missing. Either way at most
// max_ini_value_length characters.
std::string get_ini_value(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& default_text);

// Stores `value` under `key` in `section`, creating the file, the section and
// the key as needed. Every other line (other sections, keys, comments, blank
// lines, line endings) stays as it was; a replaced key keeps the spelling the
// file already gave it. Returns -1 when the file was written and 0 when it was
// not (the file then holds what it held before).
std::int16_t put_ini_value(const std::string& path, const std::string& section,
                           const std::string& key, const std::string& value);

// The same for several keys of one section in a single write, with the
// reason for a failure. The file ends up exactly as if put_ini_value had been
// called for each pair in order; nothing is written when any pair cannot be
// stored (EINVAL) or the existing file is over max_ini_file_size (EFBIG);
// otherwise the error is what kept the file from being read or written.
FileWriteResult write_ini_values(const std::string& path, const std::string& section,
                                 const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace zelvo
