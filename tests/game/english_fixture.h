// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game on an English desktop, with the catalogue the program itself
// would load: the build tree's, in bin/locale beside the test programs.

#include <string>

#include "game_fixture.h"
#include "language/words.h"

namespace zelvo::testing {

class EnglishDesktop : public HeadlessPlatform {
 public:
  Language desktop_language() override { return Language::english; }
  Words words_for(Language language) override { return load_words(running_program_dir(), language); }
};

// A letter that only Turkish spells, which no English text may hold.
inline bool has_turkish_letter(const std::string& text) {
  for (const char* letter : {"ç", "ğ", "ı", "İ", "ö", "ş", "ü", "Ç", "Ğ", "Ö", "Ş", "Ü"})
    if (text.find(letter) != std::string::npos) return true;
  return false;
}

class EnglishGameTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    english.dir = dir.string();
    game = std::make_unique<Game>(&english, &english, &sound, &music);
    game->set_event_log(&events);
  }

  EnglishDesktop english;
};

}  // namespace zelvo::testing
