// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_blocks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace zelvo::help_page {
namespace {

// One tag of the page: [begin, end) holds it from '<' to '>'.
struct Tag {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string name;  // lower case; empty for a comment or <!DOCTYPE>
  bool closing = false;
};

constexpr std::array block_names{"title", "h1", "h2", "h3", "h4", "h5", "h6", "p",  "li",
                                 "th",    "td", "dt", "dd", "caption", "figcaption"};
// Elements that hold blocks: one of them inside a block makes it no block.
constexpr std::array holder_names{"ul",     "ol",      "dl",    "table",  "thead", "tbody", "tfoot",
                                  "tr",     "div",     "section", "article", "aside", "header", "footer",
                                  "nav",    "figure",  "blockquote", "pre", "form"};

template <std::size_t N>
bool one_of(const std::array<const char*, N>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The next tag at or after `from`, or nullopt at the end of the page. A
// '<' that opens no tag ("a < b") is text.
std::optional<Tag> next_tag(std::string_view page, std::size_t from) {
  for (std::size_t at = page.find('<', from); at != std::string_view::npos; at = page.find('<', at + 1)) {
    Tag tag;
    tag.begin = at;
    if (page.substr(at, 4) == "<!--") {
      const std::size_t close = page.find("-->", at + 4);
      tag.end = close == std::string_view::npos ? page.size() : close + 3;
      return tag;
    }
    std::size_t i = at + 1;
    if (i < page.size() && page[i] == '!') {
      const std::size_t close = page.find('>', i);
      tag.end = close == std::string_view::npos ? page.size() : close + 1;
      return tag;
    }
    if (i < page.size() && page[i] == '/') {
      tag.closing = true;
      ++i;
    }
    if (i >= page.size() || !std::isalpha(static_cast<unsigned char>(page[i]))) continue;
    while (i < page.size() && is_name_char(page[i]))
      tag.name += static_cast<char>(std::tolower(static_cast<unsigned char>(page[i++])));
    // The end of the tag, past quoted attribute values.
    char quote = 0;
    for (; i < page.size(); ++i) {
      if (quote) {
        if (page[i] == quote) quote = 0;
      } else if (page[i] == '"' || page[i] == '\'') {
        quote = page[i];
      } else if (page[i] == '>') {
        break;
      }
    }
    tag.end = std::min(i + 1, page.size());
    return tag;
  }
  return std::nullopt;
}

// Past the end of a <style> or <script> element whose opening tag ends at
// `from`: its contents are no markup.
std::size_t past_raw_text(std::string_view page, std::size_t from, const std::string& name) {
  for (auto tag = next_tag(page, from); tag; tag = next_tag(page, tag->end)) {
    if (tag->closing && tag->name == name) return tag->end;
  }
  return page.size();
}

std::string single_spaced(std::string_view html) {
  std::string out;
  bool space = false;
  for (char c : html) {
    if (is_space(c)) {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

// Whether the block's text has a word outside <code> and <kbd>: a letter,
// any byte of a UTF-8 letter, not counting character references.
bool has_words(std::string_view html) {
  int verbatim = 0;
  std::size_t at = 0;
  auto words_in = [&](std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '&') {
        const std::size_t semicolon = text.find(';', i);
        if (semicolon != std::string_view::npos && semicolon - i <= 10) {
          i = semicolon;
          continue;
        }
      }
      const auto c = static_cast<unsigned char>(text[i]);
      if (std::isalpha(c) || c >= 0x80) return true;
    }
    return false;
  };
  for (auto tag = next_tag(html, 0); tag; tag = next_tag(html, tag->end)) {
    if (verbatim == 0 && words_in(html.substr(at, tag->begin - at))) return true;
    if (tag->name == "code" || tag->name == "kbd") verbatim = std::max(0, verbatim + (tag->closing ? -1 : 1));
    at = tag->end;
  }
  return verbatim == 0 && words_in(html.substr(at));
}

void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  out += '"';
}

}  // namespace

std::vector<Block> page_blocks(std::string_view page) {
  std::vector<Block> blocks;
  std::size_t at = 0;
  while (auto tag = next_tag(page, at)) {
    at = tag->end;
    if (tag->closing || tag->name.empty()) continue;
    if (tag->name == "style" || tag->name == "script") {
      at = past_raw_text(page, tag->end, tag->name);
      continue;
    }
    if (!one_of(block_names, tag->name)) continue;
    // The matching end tag, and whether another block lies between.
    int depth = 1;
    bool holds_blocks = false;
    std::optional<Tag> close;
    for (auto inner = next_tag(page, tag->end); inner; inner = next_tag(page, inner->end)) {
      if (inner->name == tag->name) depth += inner->closing ? -1 : 1;
      if (depth == 0) {
        close = inner;
        break;
      }
      if (!inner->closing && (one_of(block_names, inner->name) || one_of(holder_names, inner->name))) {
        holds_blocks = true;
        break;
      }
    }
    // An element that holds blocks is gone through for them; one without
    // its end tag is left as it is.
    if (holds_blocks || !close) continue;
    const std::string_view inner = page.substr(tag->end, close->begin - tag->end);
    at = close->end;
    if (!has_words(inner)) continue;
    Block block;
    block.begin = tag->end;
    block.end = close->begin;
    block.line = 1 + static_cast<int>(std::count(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(tag->begin), '\n'));
    block.text = single_spaced(inner);
    blocks.push_back(std::move(block));
  }
  return blocks;
}

std::string pot_entries(std::string_view page, std::string_view source_name) {
  // Each text once, in the order of its first place.
  std::vector<std::pair<std::string, std::vector<int>>> entries;
  std::map<std::string, std::size_t, std::less<>> index;
  for (const Block& block : page_blocks(page)) {
    const auto [found, added] = index.emplace(block.text, entries.size());
    if (added) entries.push_back({block.text, {}});
    entries[found->second].second.push_back(block.line);
  }
  std::string out;
  for (const auto& [text, lines] : entries) {
    out += "#:";
    for (int line : lines) {
      out += ' ';
      out += source_name;
      out += ':';
      out += std::to_string(line);
    }
    out += "\nmsgid ";
    append_quoted(out, text);
    out += "\nmsgstr \"\"\n\n";
  }
  return out;
}

std::string translate_page(std::string_view page, const Translator& translate, std::string_view language) {
  std::string out;
  out.reserve(page.size() + page.size() / 4);
  std::size_t at = 0;
  for (const Block& block : page_blocks(page)) {
    out.append(page.substr(at, block.begin - at));
    if (auto translated = translate(block.text)) out += *translated;
    else out.append(page.substr(block.begin, block.end - block.begin));
    at = block.end;
  }
  out.append(page.substr(at));

  // <html lang="…">: the page's language, for the browser and screen readers.
  for (auto tag = next_tag(out, 0); tag; tag = next_tag(out, tag->end)) {
    if (tag->closing || tag->name != "html") continue;
    const std::string_view html_tag = std::string_view(out).substr(tag->begin, tag->end - tag->begin);
    const std::size_t lang = html_tag.find(" lang=\"");
    if (lang != std::string_view::npos) {
      const std::size_t value = tag->begin + lang + 7;
      const std::size_t value_end = out.find('"', value);
      out.replace(value, value_end - value, language);
    } else {
      out.insert(tag->begin + 5, " lang=\"" + std::string(language) + "\"");
    }
    break;
  }
  return out;
}

}  // namespace zelvo::help_page
