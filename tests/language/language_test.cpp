// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/language.h"
#include "language/words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zelvo {
namespace {

// The variables desktop_language sees in these tests; each case assigns the whole map before its
// call, and any name not in it reads as unset.
std::map<std::string, std::string> environment;
// Returns nullptr for a name not in the map, otherwise a pointer into the map's own string, which
// stays valid only until the map is next assigned or cleared.
const char* read_test_variable(const char* name) {
  const auto found = environment.find(name);
  return found == environment.end() ? nullptr : found->second.c_str();
}

// Each case lists only the variables that are set; the expected language follows the first
// non-empty one in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and anything other than Turkish,
// "C" or "POSIX" counts as English.
TEST(DesktopLanguage, FollowsTheFirstVariableSetInGettextsOrder) {
  struct Case {
    std::map<std::string, std::string> variables;
    Language expected;
  };
  const std::vector<Case> cases = {
      {{}, Language::turkish},
      {{{"LANG", "C"}}, Language::turkish},
      {{{"LANG", "POSIX"}}, Language::turkish},
      {{{"LANG", "C.UTF-8"}}, Language::turkish},
      {{{"LANG", "tr_TR.UTF-8"}}, Language::turkish},
      {{{"LANG", "de_DE.UTF-8"}}, Language::english},
      {{{"LANG", "en_GB"}}, Language::english},
      {{{"LANG", "tr_TR.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, Language::english},
      {{{"LC_MESSAGES", "tr_TR"}, {"LC_ALL", "sv_SE.UTF-8"}}, Language::english},
      {{{"LC_ALL", "tr_TR.UTF-8"}, {"LANGUAGE", "en"}}, Language::english},
      // LANGUAGE counts even under "C", where gettext would ignore it.
      {{{"LC_ALL", "C"}, {"LANGUAGE", "en"}}, Language::english},
      {{{"LANGUAGE", "tr:en"}}, Language::turkish},
      {{{"LANGUAGE", "de:tr"}}, Language::english},
      // Empty values are as good as unset.
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "de_AT"}}, Language::english},
      {{{"LANGUAGE", ":"}, {"LANG", "tr_TR"}}, Language::turkish},
  };
  for (const Case& c : cases) {
    // Assigning replaces the whole map, so no variable from an earlier case leaks into the next
    // one.
    environment = c.variables;
    std::string shown;
    // The set variables are printed with a failure to tell the cases apart; std::map lists them in
    // sorted name order.
    for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
    EXPECT_EQ(desktop_language(read_test_variable), c.expected) << shown;
  }
  // Cleared so that nothing read through read_test_variable later sees the last case's variables.
  environment.clear();
}

// Only the exact lower-case codes are known, so "EN" and the empty string give nullopt, and
// nullopt is written back as the empty string.
TEST(LanguageSetting, KnowsTurkishEnglishAndTheDesktops) {
  EXPECT_EQ(language_from_setting("tr"), Language::turkish);
  EXPECT_EQ(language_from_setting("en"), Language::english);
  EXPECT_EQ(language_from_setting(""), std::nullopt);
  EXPECT_EQ(language_from_setting("EN"), std::nullopt);
  EXPECT_STREQ(language_setting(Language::english), "en");
  EXPECT_STREQ(language_setting(std::nullopt), "");
}

// A .mo file laid out as msgfmt writes it, in either byte order.
std::string make_catalogue(const std::vector<std::pair<std::string, std::string>>& texts, bool big_endian) {
  // Seven 32-bit header words make 28 bytes: the magic number, revision 0, the count, the offsets
  // of the originals and translations tables, and a hash table of size 0 at offset 0.
  std::string out;
  auto put = [&](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      // Little-endian shifts by 0, 8, 16, 24 and big-endian by 24, 16, 8, 0, so 0x950412de goes
      // out as de 12 04 95 or as 95 04 12 de.
      const int shift = big_endian ? 24 - 8 * i : 8 * i;
      out.push_back(static_cast<char>((value >> shift) & 0xff));
    }
  };
  const auto count = static_cast<std::uint32_t>(texts.size());
  const std::uint32_t originals = 28;
  // Each table entry is a length and an offset, 8 bytes a text; for the four texts of sample the
  // translations table starts at 60 and the strings at 92.
  const std::uint32_t translations = originals + 8 * count;
  std::uint32_t data = translations + 8 * count;
  put(0x950412de);
  put(0);
  put(count);
  put(originals);
  put(translations);
  put(0);
  put(0);
  std::string strings;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> places;
  for (const auto& [original, translated] : texts) {
    // The stored length leaves out the NUL that each string is written with.
    places.emplace_back(static_cast<std::uint32_t>(original.size()), data + static_cast<std::uint32_t>(strings.size()));
    strings += original + '\0';
  }
  // All originals are written before any translation, so the entries in places follow the order of
  // the two tables.
  for (const auto& [original, translated] : texts) {
    places.emplace_back(static_cast<std::uint32_t>(translated.size()), data + static_cast<std::uint32_t>(strings.size()));
    strings += translated + '\0';
  }
  for (const auto& [length, offset] : places) {
    put(length);
    put(offset);
  }
  return out + strings;
}

// The empty original carries the header, as msgfmt writes it; "Zor" has an empty translation.
const std::vector<std::pair<std::string, std::string>> sample = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Sıra Sizde", "Your move"},
    {"Kral!", "Check!"},
    {"Zor", ""},
};

TEST(Catalogue, TranslatesInBothByteOrdersAndKeepsTheRestAsWritten) {
  for (bool big_endian : {false, true}) {
    const auto catalogue = read_catalogue(make_catalogue(sample, big_endian));
    ASSERT_TRUE(catalogue) << big_endian;
    EXPECT_STREQ(catalogue->translate("Sıra Sizde"), "Your move");
    EXPECT_STREQ(catalogue->translate("Kral!"), "Check!");
    EXPECT_STREQ(catalogue->translate("Zor"), "Zor");  // empty: untranslated
    EXPECT_STREQ(catalogue->translate("Kolay"), "Kolay");
    // Three, not four: the header entry is not counted.
    EXPECT_EQ(catalogue->size(), 3u);  // the header is not a text
  }
}

TEST(Catalogue, RefusesDamagedFilesWithoutReadingOutsideThem) {
  const std::string whole = make_catalogue(sample, false);
  // Every cut short copy is refused: each string's NUL lies at the very end.
  for (std::size_t length = 0; length < whole.size(); ++length)
    EXPECT_FALSE(read_catalogue(whole.substr(0, length))) << length;

  std::string bad_magic = whole;
  bad_magic[0] = 'x';
  EXPECT_FALSE(read_catalogue(bad_magic));
  std::string future_revision = whole;
  // Byte 6 lies in the revision word; in little-endian order it makes the revision 0x10000.
  future_revision[6] = 1;
  EXPECT_FALSE(read_catalogue(future_revision));
  std::string huge_count = whole;
  // Byte 11 is the top byte of the little-endian count, which becomes 0x7f000004, so the tables
  // would reach far past the end of the data.
  huge_count[11] = static_cast<char>(0x7f);
  EXPECT_FALSE(read_catalogue(huge_count));
  std::string far_string = whole;
  // 28 + 8 is the second originals entry, +4 its offset word, +7 that word's top byte, so the
  // offset points far outside the data.
  far_string[28 + 8 + 7] = static_cast<char>(0x7f);  // second original's offset
  EXPECT_FALSE(read_catalogue(far_string));
  // One byte over the limit is refused whatever it holds.
  EXPECT_FALSE(read_catalogue(std::string(max_catalogue_size + 1, '\0')));
}

// The places of a text are filled after its translation, in whatever order
// the translation puts them; a place without a value stays as written.
TEST(Words, FillsPlacesOfTheTranslatedText) {
  // The translation puts the places in the opposite order from the original.
  const auto catalogue = read_catalogue(make_catalogue(
      {{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"{1} taşı {2} karesine", "to {2} with the {1}"}}, false));
  ASSERT_TRUE(catalogue);
  const Words english(Language::english, *catalogue);
  EXPECT_EQ(english.fill("{1} taşı {2} karesine", {"knight", "f3"}), "to f3 with the knight");
  // A default Words shows the text as written and only fills its places.
  EXPECT_EQ(Words().fill("{1} taşı {2} karesine", {"At", "f3"}), "At taşı f3 karesine");
  EXPECT_EQ(english.text("Kral!"), "Kral!");
  // "{1}" takes "a"; "{3}" has no value since only two are given, "{x}" is no number, and a lone
  // "{" is left as it stands.
  EXPECT_EQ(fill_places("{1}{3}{x}{", {"a", "b"}), "a{3}{x}{");
}

// A program finds its catalogue beside it in a build tree and under
// ../share/locale when installed; without one it keeps the language but
// shows the texts as written.
TEST(Words, FindsTheCatalogueBesideOrInstalled) {
  const std::string root = ::testing::TempDir() + "/words_places";
  // Removes what an earlier run left behind, so the first check finds no catalogue.
  std::filesystem::remove_all(root);
  const std::string bin = root + "/usr/bin";
  std::filesystem::create_directories(bin);
  EXPECT_EQ(load_words(bin, Language::english).text("Kral!"), "Kral!");
  EXPECT_EQ(load_words(bin, Language::english).language(), Language::english);

  // Writes a one-entry catalogue at path, creating its directories first.
  auto place = [&](const std::string& path, const std::string& translation) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        << make_catalogue({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"Kral!", translation}}, false);
  };
  place(installed_catalogue(bin, Language::english), "Check! (installed)");
  EXPECT_EQ(load_words(bin, Language::english).text("Kral!"), "Check! (installed)");
  // With both catalogues present, the one beside the program is the one used.
  place(build_tree_catalogue(bin, Language::english), "Check!");
  EXPECT_EQ(load_words(bin, Language::english).text("Kral!"), "Check!");
  EXPECT_EQ(load_words(bin, Language::turkish).text("Kral!"), "Kral!");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace zelvo
