// SPDX-License-Identifier: GPL-3.0-or-later
// The help page in another language: the blocks the tool cuts the page
// into, the page it makes from a catalogue, and the English page the build
// made from po/en.po.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "help_blocks.h"
#include "language/language.h"

namespace zelvo::help_page {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

Catalogue catalogue_at(const fs::path& path) {
  auto catalogue = read_catalogue(read(path));
  if (!catalogue) ADD_FAILURE() << "no catalogue in " << path;
  return catalogue ? *catalogue : Catalogue{};
}

Translator through(const Catalogue& catalogue) {
  return [&catalogue](std::string_view text) -> std::optional<std::string> {
    if (const std::string* found = catalogue.find(text)) return *found;
    return std::nullopt;
  };
}

const fs::path fixtures = ZELVO_HELP_FIXTURES;

TEST(HelpPageBlocks, OneTextPerBlockWithItsInlineMarkup) {
  const std::string page = read(fixtures / "fixture.html");
  std::vector<std::string> texts;
  std::vector<int> lines;
  for (const Block& block : page_blocks(page)) {
    texts.push_back(block.text);
    lines.push_back(block.line);
  }
  // The style, the comment and the cells of keys and file names are no
  // texts; the list holds one; a block over two lines is one line of text.
  EXPECT_EQ(texts, (std::vector<std::string>{"Yardım", "Başlık",
                                             "Bir <kbd>F1</kbd> tuşu ve <code>e2e4</code> hamlesi.",
                                             "Çevrilmemiş madde.", "Yeni oyun", "Yeni oyun"}));
  EXPECT_EQ(lines, (std::vector<int>{5, 11, 12, 15, 18, 19}));
}

TEST(HelpPageBlocks, TemplateEntriesOncePerTextWithEveryPlace) {
  const std::string pot = pot_entries(read(fixtures / "fixture.html"), "page.html");
  EXPECT_EQ(pot,
            "#: page.html:5\nmsgid \"Yardım\"\nmsgstr \"\"\n\n"
            "#: page.html:11\nmsgid \"Başlık\"\nmsgstr \"\"\n\n"
            "#: page.html:12\nmsgid \"Bir <kbd>F1</kbd> tuşu ve <code>e2e4</code> hamlesi.\"\nmsgstr \"\"\n\n"
            "#: page.html:15\nmsgid \"Çevrilmemiş madde.\"\nmsgstr \"\"\n\n"
            "#: page.html:18 page.html:19\nmsgid \"Yeni oyun\"\nmsgstr \"\"\n\n");
  EXPECT_EQ(pot_entries("<p>\"Aç\" \\ ya da</p>", "p"), "#: p:1\nmsgid \"\\\"Aç\\\" \\\\ ya da\"\nmsgstr \"\"\n\n");
}

// Translated blocks keep their markup, an untranslated one stays Turkish
// byte for byte, and everything between the blocks is left as it was.
TEST(HelpPageBlocks, PageFromACatalogue) {
  const Catalogue catalogue = catalogue_at(ZELVO_HELP_FIXTURE_CATALOGUE);
  EXPECT_EQ(translate_page(read(fixtures / "fixture.html"), through(catalogue), "en"),
            read(fixtures / "fixture.en.html"));
  // A page without a lang attribute gets one.
  EXPECT_EQ(translate_page("<html><p>Yeni oyun</p></html>", through(catalogue), "en"),
            "<html lang=\"en\"><p>New game</p></html>");
}

// The program the build runs, from its arguments to the file it writes.
TEST(HelpPageTool, WritesThePageOfACatalogue) {
  const fs::path out =
      fs::path(testing::TempDir()) / ("zelvo-help-page-test-" + std::to_string(getpid())) / "en" / "index.html";
  fs::remove_all(out.parent_path().parent_path());
  const std::string command = std::string(ZELVO_HELP_PAGE_TOOL) + " --translate '" +
                              (fixtures / "fixture.html").string() + "' '" + ZELVO_HELP_FIXTURE_CATALOGUE +
                              "' en '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(read(out), read(fixtures / "fixture.en.html"));
  // No catalogue: no page, and a failed build rather than a Turkish page.
  const std::string missing = std::string(ZELVO_HELP_PAGE_TOOL) + " --translate '" +
                              (fixtures / "fixture.html").string() + "' /nonexistent.mo en '" + out.string() +
                              ".2' 2>/dev/null";
  EXPECT_NE(std::system(missing.c_str()), 0);
  EXPECT_FALSE(fs::exists(out.string() + ".2"));
  fs::remove_all(out.parent_path().parent_path());
}

// The English page the build made: every block of the Turkish page has its
// English text, and not one letter found only in Turkish is left but in
// the language's own name.
TEST(EnglishHelpPage, EveryBlockInEnglish) {
  const std::string turkish = read(ZELVO_HELP_SOURCE_PAGE);
  const Catalogue catalogue = catalogue_at(ZELVO_ENGLISH_CATALOGUE);
  for (const Block& block : page_blocks(turkish))
    EXPECT_NE(catalogue.find(block.text), nullptr) << "line " << block.line << ": " << block.text;

  const std::string english = read(ZELVO_ENGLISH_HELP_PAGE);
  ASSERT_FALSE(english.empty());
  EXPECT_NE(english.find("<html lang=\"en\">"), std::string::npos);
  // The text a reader sees: no style, no tags.
  std::string text;
  const std::size_t style = english.find("<style>");
  const std::size_t style_end = english.find("</style>");
  ASSERT_NE(style_end, std::string::npos);
  const std::string shown = english.substr(0, style) + english.substr(style_end);
  bool in_tag = false;
  for (char c : shown) {
    if (c == '<') in_tag = true;
    if (!in_tag) text += c;
    if (c == '>') {
      in_tag = false;
      text += ' ';
    }
  }
  for (std::size_t at = text.find("Türkçe"); at != std::string::npos; at = text.find("Türkçe", at))
    text.replace(at, std::string_view("Türkçe").size(), "Turkish");
  for (const char* letter : {"ç", "ğ", "ı", "İ", "ö", "ş", "ü", "Ç", "Ğ", "Ö", "Ş", "Ü"}) {
    const std::size_t at = text.find(letter);
    if (at == std::string::npos) continue;
    const std::size_t from = at < 60 ? 0 : at - 60;
    ADD_FAILURE() << "\"" << letter << "\" in the English help page: ..." << text.substr(from, 120) << "...";
  }
  EXPECT_NE(text.find("How to play"), std::string::npos);
}

}  // namespace
}  // namespace zelvo::help_page
