// SPDX-License-Identifier: GPL-3.0-or-later
// zelvo-help-page: the help page in another language, made at build time
// from the Turkish page and the language's compiled catalogue, and the
// page's texts for the catalogue.
//
//   zelvo-help-page --pot PAGE SOURCE_NAME
//       prints the gettext entries of the page's blocks, each referred to
//       as SOURCE_NAME:LINE (scripts/help-page-texts.sh)
//   zelvo-help-page --translate PAGE CATALOGUE.mo LANGUAGE OUTPUT
//       writes the page with every block the catalogue translates in its
//       translation and <html lang="LANGUAGE">
//
// Exit status 0, 1 when a file cannot be read or written, 2 for wrong
// arguments.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "help_blocks.h"
#include "language/language.h"

namespace {

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

int usage() {
  std::fputs(
      "usage: zelvo-help-page --pot PAGE SOURCE_NAME\n"
      "       zelvo-help-page --translate PAGE CATALOGUE.mo LANGUAGE OUTPUT\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (!((command == "--pot" && argc == 4) || (command == "--translate" && argc == 6))) return usage();
  const std::string page_path = argv[2];
  const auto page = read_file(page_path);
  if (!page) {
    std::fprintf(stderr, "zelvo-help-page: cannot read %s\n", page_path.c_str());
    return 1;
  }
  if (command == "--pot") {
    const std::string entries = zelvo::help_page::pot_entries(*page, argv[3]);
    std::fwrite(entries.data(), 1, entries.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }

  const std::string catalogue_path = argv[3];
  const auto bytes = read_file(catalogue_path);
  const auto catalogue = bytes ? zelvo::read_catalogue(*bytes) : std::nullopt;
  if (!catalogue) {
    std::fprintf(stderr, "zelvo-help-page: cannot read the catalogue %s\n", catalogue_path.c_str());
    return 1;
  }
  const std::string translated = zelvo::help_page::translate_page(
      *page,
      [&](std::string_view text) -> std::optional<std::string> {
        if (const std::string* found = catalogue->find(text)) return *found;
        return std::nullopt;
      },
      argv[4]);

  const std::filesystem::path output = argv[5];
  std::error_code ignored;
  if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), ignored);
  // Written beside and renamed, so a build never leaves half a page.
  const std::filesystem::path partial = output.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(translated.data(), static_cast<std::streamsize>(translated.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "zelvo-help-page: cannot write %s\n", partial.c_str());
      return 1;
    }
  }
  std::error_code renamed;
  std::filesystem::rename(partial, output, renamed);
  if (renamed) {
    std::fprintf(stderr, "zelvo-help-page: cannot write %s: %s\n", output.c_str(), renamed.message().c_str());
    return 1;
  }
  return 0;
}
