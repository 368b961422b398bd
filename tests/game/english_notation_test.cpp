// SPDX-License-Identifier: GPL-3.0-or-later
// The move list, typed moves and what a screen reader hears of them with
// the English interface, read from the catalogue beside the tests; the
// other tests of this folder pin the Turkish ones.

#include <regex>

#include "game/move_picking.h"
#include "english_fixture.h"

namespace zelvo::testing {
namespace {

class EnglishTest : public EnglishGameTest {
 protected:
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (const MoveSheetRow& row : game->view_model().move_sheet.rows) {
      if (row.kind != MoveSheetRow::Kind::moves) out.push_back(row.white + "@" + std::to_string(row.white_ply));
      else out.push_back(std::to_string(row.number) + ". " + row.white + " " + row.black);
    }
    return out;
  }
  // Types a move and presses Enter, with the computer's answer queued.
  void type(const char* text, std::vector<std::pair<int, int>> answer = {}) {
    if (!answer.empty()) computer.turns.push_back(std::move(answer));
    game->type_move_text(text);
    game->confirm_typed_move();
  }
  const ViewModel& view() const { return game->view_model(); }
};

TEST_F(EnglishTest, TypedSanPlaysAndTheMoveListFollowsTheLanguage) {
  start();
  game->toggle_move_list();
  type("e4", {{sq("e7"), sq("e5")}});
  type("Nf3", {{sq("b8"), sq("c6")}});
  type("Bb5", {{sq("g8"), sq("f6")}});
  type("O-O", {{sq("f8"), sq("c5")}});
  type("Qe2", {{sq("d7"), sq("d6")}});
  ASSERT_EQ(ply(), 10);
  const std::vector<std::string> english{"Start@0", "1. e4 e5", "2. Nf3 Nc6", "3. Bb5 Nf6", "4. O-O Bc5",
                                         "5. Qe2 d6"};
  EXPECT_EQ(rows(), english);

  // A change of language writes the list again at once, and back.
  game->set_language("tr");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Başlangıç@0", "1. e4 e5", "2. Af3 Ac6", "3. Fb5 Af6", "4. O-O Fc5",
                                               "5. Ve2 d6"}));
  EXPECT_EQ(game->words().language(), Language::turkish);
  game->set_language("en");
  EXPECT_EQ(rows(), english);

  // Turkish letters are refused with the English reason; nothing is played.
  type("Af3");
  EXPECT_EQ(view().typed_note, "Piece letters K Q R B N: Af3");
  type("Kxe1");
  EXPECT_EQ(view().typed_note.rfind("Illegal: Kxe1", 0), 0u) << view().typed_note;
  EXPECT_EQ(ply(), 10);
  game->type_move_text("Bc4");
  EXPECT_EQ(message_line_text(view(), game->words()), "Move: Bc4");

  // The message list's lines of an exchange, and the computer's thinking.
  game->move_list_tick();
  const std::vector<std::string>& messages = list();
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages[messages.size() - 3], "Move:   10");
  EXPECT_EQ(messages[messages.size() - 2].rfind("You:    D1  E2   ", 0), 0u) << messages[messages.size() - 2];
  EXPECT_EQ(messages[messages.size() - 1].rfind("Comp:    D7  D6   ", 0), 0u) << messages[messages.size() - 1];
  EXPECT_EQ(thinking_caption(2345, game->words()), "2.35 s");
  EXPECT_EQ(thinking_caption(65240, game->words()), "1:05.2 min");
}

TEST_F(EnglishTest, WhatTheScreenReaderHearsIsEnglish) {
  start();
  const struct {
    const char* what;
    std::function<void()> act;
    const char* spoken;  // the start of the sentence
  } cases[] = {
      {"a pick", [&] { game->click_square(sq("g1")); }, "g1, "},
      {"let go", [&] { game->click_square(sq("g1")); }, "Selection cleared."},
      {"a square without a piece of the user", [&] { game->click_square(sq("e5")); },
       "e5, empty. You have no piece here."},
      {"a move and the answer", [&] { type("e2-e4", {{sq("e7"), sq("e5")}}); }, "The computer played "},
      {"a capture", [&] { type("d4", {{sq("e5"), sq("d4")}}); }, "The computer played "},
      {"a Turkish letter", [&] { type("Vd1"); }, "Piece letters K Q R B N: Vd1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(view().spoken.rfind(c.spoken, 0), 0u) << view().spoken;
    EXPECT_FALSE(has_turkish_letter(view().spoken)) << view().spoken;
  }
  type("Qxd4", {{sq("g8"), sq("f6")}});
  EXPECT_EQ(at("d4"), piece::user_queen);
  EXPECT_NE(view().spoken.find("g8-f6"), std::string::npos) << view().spoken;
  EXPECT_NE(view().spoken.find("Your move."), std::string::npos) << view().spoken;
  EXPECT_EQ(square_speech(game->position(), sq("e5"), game->words()), "e5, empty");
}

}  // namespace
}  // namespace zelvo::testing
