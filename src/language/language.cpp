// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/language.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zelvo {
namespace {

// "tr_TR.UTF-8@euro" -> "tr"; "C.UTF-8" -> "C".
std::string_view language_part(std::string_view locale) {
  // The language code ends at the first underscore, dot or at-sign; a locale with none of them is
  // taken whole, as "tr" is.
  const std::size_t end = locale.find_first_of("_.@");
  return end == std::string_view::npos ? locale : locale.substr(0, end);
}

Language language_of_locale(std::string_view locale) {
  const std::string_view code = language_part(locale);
  // An empty code, "C" and "POSIX" all count as Turkish, so a default locale shows the game's own
  // texts.
  if (code.empty() || code == "C" || code == "POSIX" || code == "tr") return Language::turkish;
  return Language::english;
}

}  // namespace

Language desktop_language(EnvironmentReader read_variable) {
  // LANGUAGE is read first, and only when it is set and non-empty.
  if (const char* list = read_variable("LANGUAGE"); list != nullptr && *list != '\0') {
    // LANGUAGE is a priority list ("de:en"); its first entry is the one the
    // user asked for, and every language but Turkish reads as English.
    std::string_view entries(list);
    const std::string_view first = entries.substr(0, entries.find(':'));
    // An empty first entry, as in ":en", does not fall back to the second entry; the locale
    // variables below decide instead.
    if (!first.empty()) return language_of_locale(first);
  }
  // These are tried in this order, and the first non-empty one wins; with none set the language is
  // Turkish.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = read_variable(name);
    if (value != nullptr && *value != '\0') return language_of_locale(value);
  }
  return Language::turkish;
}

Language process_language() {
  return desktop_language([](const char* name) -> const char* { return std::getenv(name); });
}

// Only "tr" and "en" are accepted; any other value, the empty one included, gives nullopt, which
// language_setting turns back into an empty setting.
std::optional<Language> language_from_setting(std::string_view value) {
  if (value == "tr") return Language::turkish;
  if (value == "en") return Language::english;
  return std::nullopt;
}

const char* language_setting(std::optional<Language> language) {
  return language ? language_code(*language) : "";
}

const char* language_code(Language language) {
  return language == Language::english ? "en" : "tr";
}

const char* Catalogue::translate(const char* text) const {
  const auto found = texts_.find(text);
  // A text that is missing, or whose translation is empty, comes back as the very pointer passed
  // in.
  if (found == texts_.end() || found->second.empty()) return text;
  return found->second.c_str();
}

const std::string* Catalogue::find(std::string_view text) const {
  const auto found = texts_.find(text);
  if (found == texts_.end() || found->second.empty()) return nullptr;
  return &found->second;
}

std::optional<Catalogue> read_catalogue(std::string_view bytes) {
  // Twenty bytes hold the five header words: magic, revision, count and the two table offsets.
  if (bytes.size() < 20 || bytes.size() > max_catalogue_size) return std::nullopt;
  auto word_at = [&](std::size_t offset, bool swapped) -> std::uint32_t {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    if (swapped) value = __builtin_bswap32(value);
    return value;
  };
  bool swapped = false;
  // The magic number is accepted in either byte order; swapped then makes every later word read
  // byte-swapped.
  if (word_at(0, false) != 0x950412deu) {
    if (word_at(0, true) != 0x950412deu) return std::nullopt;
    swapped = true;
  }
  // Only the major revision 0 is a layout we know.
  if ((word_at(4, swapped) >> 16) != 0) return std::nullopt;
  // The words are widened to 64 bits so that an offset plus count times 8 cannot wrap around.
  const std::uint64_t count = word_at(8, swapped);
  const std::uint64_t originals = word_at(12, swapped);
  const std::uint64_t translations = word_at(16, swapped);
  // Each table entry is 8 bytes, a length then an offset, so the whole table must fit. For
  // example, a count of 3 at offset 28 needs at least 52 bytes.
  if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size()) return std::nullopt;
  // A string is its length and offset; the NUL gettext puts after it must
  // be inside the file too.
  auto string_at = [&](std::uint64_t table, std::uint64_t index) -> std::optional<std::string_view> {
    const std::uint64_t length = word_at(table + index * 8, swapped);
    const std::uint64_t offset = word_at(table + index * 8 + 4, swapped);
    // Using >= leaves room for the NUL after the string: 4 bytes at offset 96 need a file of at
    // least 101 bytes.
    if (offset + length >= bytes.size()) return std::nullopt;
    return bytes.substr(offset, length);
  };
  Catalogue catalogue;
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto original = string_at(originals, i);
    const auto translation = string_at(translations, i);
    // One bad entry rejects the whole catalogue.
    if (!original || !translation) return std::nullopt;
    if (original->empty()) continue;  // the header entry
    // Because emplace does not overwrite, a repeated original keeps its first translation.
    catalogue.texts_.emplace(std::string(*original), std::string(*translation));
  }
  return catalogue;
}

std::string catalogue_file_name() { return "zelvosatranc.mo"; }

std::string build_tree_catalogue(const std::string& program_dir, Language language) {
  return program_dir + "/locale/" + language_code(language) + "/LC_MESSAGES/" + catalogue_file_name();
}

std::string installed_catalogue(const std::string& program_dir, Language language) {
  return program_dir + "/../share/locale/" + language_code(language) + "/LC_MESSAGES/" + catalogue_file_name();
}

}  // namespace zelvo
