// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which language the game speaks, and the catalogue of its texts in that
// language. Turkish is the language the texts are written in, so Turkish
// needs no catalogue: a text without a translation is shown as written.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zelvo {

enum class Language { turkish, english };

// Reads one environment variable; returns null when it is unset.
using EnvironmentReader = const char* (*)(const char*);

// The desktop's language, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG in
// that order: the first one set and not empty decides. Read by hand rather
// than through setlocale, which fails on a machine without generated locales
// and makes gettext ignore LANGUAGE under "C". Turkish for "tr" and for an
// unset, C or POSIX locale; English for every other language.
Language desktop_language(EnvironmentReader read_variable);
// The same from this process's environment.
Language process_language();

// The settings key's value: "tr", "en", or empty for the desktop's.
// Anything else reads as the desktop's, like an absent key.
std::optional<Language> language_from_setting(std::string_view value);
const char* language_setting(std::optional<Language> language);

// The catalogue name of a language ("tr", "en").
const char* language_code(Language language);

// A compiled gettext catalogue (.mo) held in memory: source text to
// translation. Contexts ("context\x04text") and plural forms are kept as
// gettext writes them; the game uses neither today.
class Catalogue {
 public:
  // The translation of `text`, or `text` itself when the catalogue has none
  // (or an empty one, which gettext also treats as untranslated).
  const char* translate(const char* text) const;
  // The same by view: the translation, or null when there is none.
  const std::string* find(std::string_view text) const;
  std::size_t size() const { return texts_.size(); }
  bool empty() const { return texts_.empty(); }

 private:
  friend std::optional<Catalogue> read_catalogue(std::string_view bytes);
  // Looked up by view without making a string of it.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> texts_;
};

// A catalogue file is refused above this size: the English one is a few
// dozen kilobytes.
inline constexpr std::size_t max_catalogue_size = 4 * 1024 * 1024;

// Reads the bytes of a .mo file in either byte order. A file that is cut
// short, points outside itself or is too large gives nothing, so a damaged
// install shows the Turkish texts rather than garbage.
std::optional<Catalogue> read_catalogue(std::string_view bytes);

// Where a language's catalogue lies, relative to the folder of the
// program: beside it in a build tree (bin/locale/LANG/LC_MESSAGES) and in
// the installed share/locale. Returns the paths to try, in order.
std::string catalogue_file_name();
std::string build_tree_catalogue(const std::string& program_dir, Language language);
std::string installed_catalogue(const std::string& program_dir, Language language);

}  // namespace zelvo
