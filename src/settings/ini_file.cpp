// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include "files/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>

namespace zelvo {
namespace {

using Line = IniLine;

// What a line means to the reader.
struct LineMeaning {
  enum Kind { other, section, entry } kind = other;
  std::string name;   // section name or key, trimmed
  std::string value;  // entry value, trimmed and unquoted
};

constexpr std::string_view blanks = " \t\r\v\f";
constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(blanks);
  return s.substr(first, last - first + 1);
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

LineMeaning interpret(std::string_view text, bool first_line) {
  if (first_line && text.substr(0, utf8_bom.size()) == utf8_bom) text.remove_prefix(utf8_bom.size());
  const std::string_view t = trim(text);
  LineMeaning m;
  if (t.empty() || t[0] == ';' || t[0] == '#') return m;
  if (t[0] == '[') {
    m.kind = LineMeaning::section;
    const auto close = t.find(']');
    m.name = trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return m;
  }
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return m;
  m.kind = LineMeaning::entry;
  m.name = trim(t.substr(0, eq));
  std::string_view v = trim(t.substr(eq + 1));
  // Values are sometimes hand-written in quotes; the quotes are not part of them.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  m.value = v;
  return m;
}

// Reads the whole file, refusing anything that is not a regular file or is
// larger than max_ini_file_size (without reading more than that).
IniFile::State read_lines(const std::string& path, std::vector<Line>& lines, int& error) {
  lines.clear();
  error = 0;
  // Non-blocking, so that a pipe planted under the file's name cannot stall us.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return error == ENOENT ? IniFile::State::missing : IniFile::State::unreadable;
  }
  std::string content;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  } else if (static_cast<std::uintmax_t>(st.st_size) > max_ini_file_size) {
    error = EFBIG;
  } else {
    // Read on past the size seen, to tell a file that grew meanwhile.
    content.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[16384];
    while (content.size() <= max_ini_file_size) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      if (n <= 0) break;
      content.append(chunk, static_cast<std::size_t>(n));
    }
    if (error == 0 && content.size() > max_ini_file_size) error = EFBIG;
  }
  ::close(fd);
  if (error != 0) return error == EFBIG ? IniFile::State::too_large : IniFile::State::unreadable;

  std::size_t start = 0;
  while (start < content.size()) {
    const auto nl = content.find('\n', start);
    if (nl == std::string::npos) {
      lines.push_back({content.substr(start), ""});
      break;
    }
    const bool crlf = nl > start && content[nl - 1] == '\r';
    const std::size_t text_end = crlf ? nl - 1 : nl;
    lines.push_back({content.substr(start, text_end - start), crlf ? "\r\n" : "\n"});
    start = nl + 1;
  }
  return IniFile::State::ok;
}

std::optional<std::string> find_value(const std::vector<Line>& lines, std::string_view section,
                                      std::string_view key) {
  bool inside = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineMeaning m = interpret(lines[i].text, i == 0);
    if (m.kind == LineMeaning::section) {
      // Only the first section of that name counts, for reading and writing alike.
      if (inside) return std::nullopt;
      inside = same_name(m.name, section);
    } else if (inside && m.kind == LineMeaning::entry && same_name(m.name, key)) {
      return m.value;
    }
  }
  return std::nullopt;
}

// A name or value that would break the line structure cannot be stored.
bool storable(std::string_view section, std::string_view key, std::string_view value) {
  const auto has_break = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
  if (trim(section).empty() || has_break(section) || section.find(']') != std::string_view::npos) return false;
  const std::string_view k = trim(key);
  if (k.empty() || has_break(key) || key.find('=') != std::string_view::npos) return false;
  if (k[0] == '[' || k[0] == ';' || k[0] == '#') return false;
  return !has_break(value);
}

void close_last_line(std::vector<Line>& lines, const std::string& eol) {
  if (!lines.empty() && lines.back().eol.empty()) lines.back().eol = eol;
}

void set_value(std::vector<Line>& lines, std::string_view section, std::string_view key,
               std::string_view value, const std::string& eol) {
  std::size_t header = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineMeaning m = interpret(lines[i].text, i == 0);
    if (m.kind == LineMeaning::section && same_name(m.name, section)) {
      header = i;
      break;
    }
  }

  if (header == lines.size()) {
    // A new section goes at the end, set apart from what comes before it.
    close_last_line(lines, eol);
    if (!lines.empty() && !trim(lines.back().text).empty()) lines.push_back({"", eol});
    lines.push_back({"[" + std::string(section) + "]", eol});
    lines.push_back({std::string(key) + "=" + std::string(value), eol});
    return;
  }

  // A new key goes right after the section's last key, so that blank lines and
  // comments in front of the next section stay where they are.
  std::size_t insert_at = header + 1;
  for (std::size_t i = header + 1; i < lines.size(); ++i) {
    const LineMeaning m = interpret(lines[i].text, false);
    if (m.kind == LineMeaning::section) break;
    if (m.kind != LineMeaning::entry) continue;
    if (same_name(m.name, key)) {
      lines[i].text = m.name + "=" + std::string(value);
      return;
    }
    insert_at = i + 1;
  }
  if (insert_at == lines.size()) close_last_line(lines, eol);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at),
               Line{std::string(key) + "=" + std::string(value), eol});
}

}  // namespace

IniFile::IniFile(const std::string& path) { state_ = read_lines(path, lines_, error_); }

std::string IniFile::get(const std::string& section, const std::string& key, const std::string& default_text) const {
  std::string result = default_text;
  if (auto found = find_value(lines_, trim(section), trim(key))) result = std::move(*found);
  if (result.size() > max_ini_value_length) result.resize(max_ini_value_length);
  return result;
}

std::string get_ini_value(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& default_text) {
  return IniFile(path).get(section, key, default_text);
}

std::int16_t put_ini_value(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& value) {
  return write_ini_values(path, section, {{key, value}}).ok() ? -1 : 0;
}

FileWriteResult write_ini_values(const std::string& path, const std::string& section,
                                 const std::vector<std::pair<std::string, std::string>>& entries) {
  if (path.empty()) return {ENOENT};
  for (const auto& [key, value] : entries) {
    if (!storable(section, key, value)) return {EINVAL};
  }

  std::vector<Line> lines;
  int error = 0;
  // A file that exists but cannot be read, or is too large to be ours, must
  // not be replaced by one that holds only our keys.
  if (read_lines(path, lines, error) != IniFile::State::missing && error != 0) return {error};

  // New lines take the ending the file already uses; a new file gets CR LF,
  // the ending the file layout was born with.
  std::string eol = "\r\n";
  for (const Line& line : lines) {
    if (!line.eol.empty()) {
      eol = line.eol;
      break;
    }
  }

  for (const auto& [key, value] : entries) set_value(lines, trim(section), trim(key), value, eol);

  std::string content;
  for (const Line& line : lines) content += line.text + line.eol;
  return write_file_replacing(path, content);
}

}  // namespace zelvo
