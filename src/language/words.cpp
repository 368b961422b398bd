// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/words.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace zelvo {

std::string_view Words::text(std::string_view source) const {
  if (const std::string* translated = catalogue_.find(source)) return *translated;
  return source;
}

std::string Words::fill(std::string_view source, std::initializer_list<std::string_view> values) const {
  return fill_places(text(source), values);
}

// Scans for a brace, one digit from 1 to 9 and a closing brace; "{2} of {1}" with {"a","b"} gives
// "b of a", while "{3}" with two values, "{0}" and "{10}" are copied as written.
std::string fill_places(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
        pattern[i + 2] == '}') {
      // '1' maps to the first value, so the places count from one.
      const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (index < values.size()) {
        out += values.begin()[index];
        // Together with the loop's ++i, this skips all three characters of the place.
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

namespace {

std::optional<Catalogue> read_catalogue_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  // The last read comes up short and fails, but gcount still holds its bytes, so they are appended
  // before the loop ends; the size check then refuses an oversized file after at most one chunk
  // past the limit.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > max_catalogue_size) return std::nullopt;
  }
  return read_catalogue(bytes);
}

}  // namespace

Words load_words(const std::string& program_dir, Language language) {
  if (language == Language::turkish) return {};
  // An empty folder makes the catalogue paths relative to the working directory.
  const std::string dir = program_dir.empty() ? std::string(".") : program_dir;
  for (const std::string& path : {build_tree_catalogue(dir, language), installed_catalogue(dir, language)}) {
    if (auto catalogue = read_catalogue_file(path)) return Words(language, std::move(*catalogue));
  }
  // No catalogue: the texts stay Turkish, but the rest of the language
  // (piece letters, typed moves) follows the choice.
  return Words(language, Catalogue{});
}

std::string running_program_dir() {
  std::vector<char> buffer(4096);
  // The returned length, not a terminator, bounds the path that readlink wrote.
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  std::string path(buffer.data(), static_cast<std::size_t>(length));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace zelvo
