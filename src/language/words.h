// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the language the game speaks. Every text a player reads or
// hears is written in Turkish in the source and goes through a Words on its
// way out; Turkish is therefore the same bytes as the source, and another
// language is whatever its catalogue says.
//
// The extraction script (scripts/update-translations.sh) collects the
// Turkish texts from three marks: `words.text("…")`, `words.fill("…", {…})`
// and `N_("…")`, the last for texts kept in tables and translated where they
// are shown.

#include <initializer_list>
#include <string>
#include <string_view>

#include "language/language.h"

// Marks a text for the catalogue without translating it here.
#define N_(text) text

namespace zelvo {

class Words {
 public:
  Words() = default;  // Turkish: the texts as written
  Words(Language language, Catalogue catalogue) : language_(language), catalogue_(std::move(catalogue)) {}

  Language language() const { return language_; }
  bool turkish() const { return language_ == Language::turkish; }

  // The text in this language; the Turkish text itself when the catalogue
  // has none. The view stays valid while this Words lives (or, for a text
  // without translation, while `source` does).
  std::string_view text(std::string_view source) const;

  // The text with "{1}" … "{9}" replaced by `values` in order. Translations
  // may move the places; a place without a value is left as written.
  std::string fill(std::string_view source, std::initializer_list<std::string_view> values) const;

 private:
  Language language_ = Language::turkish;
  Catalogue catalogue_;
};

// Fills "{1}" … "{9}" in `pattern` without translating it.
std::string fill_places(std::string_view pattern, std::initializer_list<std::string_view> values);

// The words of `language` for a program in `program_dir`: its catalogue is
// looked for beside the program (a build tree) and then in the installed
// share/locale. Turkish needs none; a missing or damaged catalogue gives
// the Turkish texts, which are at least complete.
Words load_words(const std::string& program_dir, Language language);

// The folder of the running program, from /proc/self/exe; empty when it
// cannot be read.
std::string running_program_dir();

}  // namespace zelvo
