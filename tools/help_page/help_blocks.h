// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help page cut into the blocks a translator translates: the inner
// HTML of each <title>, <h1>…<h6>, <p>, <li>, <th>, <td>, <dt>, <dd> and
// <caption> that holds no other block, its inline markup (<kbd>, <code>,
// <em>, links…) kept as it stands. Runs of spaces and line ends are one
// space in a block's text, as a browser shows them. A block whose words
// are all inside <code> or <kbd> (a key, a file name) is not a text to
// translate and is left out.
//
// The same cut gives the catalogue's entries (pot_entries, which
// scripts/help-page-texts.sh prints) and the translated page
// (translate_page), so every text the page shows has one msgid.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::help_page {

struct Block {
  std::size_t begin = 0;  // the block's inner HTML in the page: [begin, end)
  std::size_t end = 0;
  int line = 0;           // the line of its opening tag, from 1
  std::string text;       // the inner HTML, its white space made single spaces
};

std::vector<Block> page_blocks(std::string_view page);

// The blocks as entries of a gettext template, each with a reference
// "#: SOURCE_NAME:LINE", in the order of the page. A text that occurs
// twice is given once, with both references.
std::string pot_entries(std::string_view page, std::string_view source_name);

// The page with every block that `translate` knows replaced by its
// translation (nullopt: left as written) and the <html> element's lang
// attribute set to `language`. Everything outside the blocks keeps its
// bytes.
using Translator = std::function<std::optional<std::string>(std::string_view text)>;
std::string translate_page(std::string_view page, const Translator& translate, std::string_view language);

}  // namespace zelvo::help_page
