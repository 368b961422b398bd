// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace zelvo::testing {
namespace {

using namespace piece;

// The user wins at ply 4 (the computer finds nothing); a whole move back is
// the position before the winning move, a whole move forward the win again.
TEST_F(GameTest, TakeBackCrossesTheUsersWin) {
  start();
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  exchange("d2", "d4", {});
  ASSERT_EQ(ply(), 4);
  ASSERT_EQ(game->game_end(), GameEnd::user_won);
  const ViewModel& w = game->view_model();

  game->take_back_move();
  EXPECT_EQ(ply(), 2);
  EXPECT_EQ(at("d2"), user_pawn);
  EXPECT_EQ(at("e5"), comp_pawn);
  EXPECT_FALSE(game->finished());
  EXPECT_EQ(w.status_text, "Sıra Sizde");

  game->redo_move();
  EXPECT_EQ(ply(), 4);
  EXPECT_EQ(w.status_text, "Kazandınız Düşman Kralı Yendiniz.");

  // Played from the taken-back position, the new move replaces the win.
  game->take_back_move();
  exchange("g1", "f3", {{sq("b8"), sq("c6")}});
  EXPECT_EQ(ply(), 4);
  EXPECT_FALSE(game->finished());
  game->redo_move();
  EXPECT_EQ(ply(), 4);

  game->take_back_move();
  game->take_back_move();
  EXPECT_EQ(ply(), 0);
  game->take_back_move();
  EXPECT_EQ(ply(), 0);
  game->redo_move();
  EXPECT_EQ(ply(), 2);
}

// The computer mates; taking the move back gives the game back, and after a
// single step with "Geri" the same command goes on to the user's position.
TEST_F(GameTest, TakeBackCrossesTheComputersMate) {
  start();
  const std::string mate = write_game(
      "mate.zvc", 0, position({{"h1", user_king}, {"a2", user_pawn}, {"f2", comp_king}, {"a7", comp_queen}}));
  ASSERT_TRUE(game->open_game_file(mate));
  exchange("a2", "a3", {{sq("a7"), sq("h7")}});
  ASSERT_EQ(ply(), 2);
  ASSERT_TRUE(computer_has_won(game->position()));
  const ViewModel& w = game->view_model();

  game->take_back_move();
  EXPECT_EQ(ply(), 0);
  EXPECT_FALSE(computer_has_won(game->position()));
  EXPECT_EQ(at("a2"), user_pawn);
  EXPECT_EQ(w.status_text, "Sıra Sizde");

  game->redo_move();
  EXPECT_EQ(ply(), 2);
  EXPECT_TRUE(computer_has_won(game->position()));
  EXPECT_EQ(w.status_text, "Şah-Mat Bilgisayar Kazandı.");

  game->step_back();
  EXPECT_EQ(ply(), 1);
  game->take_back_move();
  EXPECT_EQ(ply(), 0);

  // From there the game goes on.
  exchange("h1", "h2", {{sq("a7"), sq("b7")}});
  EXPECT_EQ(ply(), 2);
  EXPECT_FALSE(computer_has_won(game->position()));
}

// After "Geri" one ply, a drop is a second user move in a row: the sides are
// read from the moves, so a whole move back skips both of the user's plies.
TEST_F(GameTest, TakeBackReadsTheSideFromTheMoves) {
  start();
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  game->step_back();
  exchange("d2", "d4", {{sq("d7"), sq("d5")}});
  ASSERT_EQ(ply(), 3);
  game->take_back_move();
  EXPECT_EQ(ply(), 0);
  game->redo_move();
  EXPECT_EQ(ply(), 3);
}

// "Yeni", "Aç", "Hızlı Yükle" and "Son Oyuna Devam Et" ask before a game
// with moves in no file goes; "Vazgeç" keeps it, "Bir daha sorma" is kept
// in the settings and ends the questions.
TEST_F(GameTest, AGameInNoFileIsNotReplacedWithoutAsking) {
  start();
  game->quick_save();  // a file for "Hızlı Yükle"
  const struct {
    const char* what;
    void (Game::*command)();
  } commands[] = {
      {"Yeni", &Game::start_new_game},
      {"Aç", &Game::open_game},
      {"Hızlı Yükle", &Game::quick_load},
      {"Son Oyuna Devam Et", &Game::resume_last_game},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.what);
    (game.get()->*c.command)();  // a new game: nothing to lose, nothing asked
    EXPECT_TRUE(platform.replace_questions.empty());

    exchange("e2", "e4", {{sq("e7"), sq("e5")}});
    platform.replace_answers.push_back({false, false});
    const std::size_t dialogs = platform.dialogs_shown.size();
    (game.get()->*c.command)();
    ASSERT_EQ(platform.replace_questions.size(), 1u);
    EXPECT_EQ(platform.replace_questions[0].text,
              "Tahtadaki oyunun kaydedilmemiş hamleleri var. Bu oyun bırakılsın mı?");
    EXPECT_EQ(ply(), 2);
    EXPECT_EQ(platform.dialogs_shown.size(), dialogs);  // "Aç" opens no file dialog

    platform.replace_questions.clear();
    game->take_back_move();  // the moves are still there, and still in no file
    game->start_new_game();
    EXPECT_EQ(platform.replace_questions.size(), 1u);  // the empty queue lets it go
    EXPECT_EQ(ply(), 0);
    platform.replace_questions.clear();
  }

  // A save of the whole game keeps it; a save of an earlier ply does not.
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  game->step_back();
  game->quick_save();
  game->start_new_game();
  EXPECT_EQ(platform.replace_questions.size(), 1u);
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  game->quick_save();
  game->start_new_game();
  EXPECT_EQ(platform.replace_questions.size(), 1u);
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  game->quick_load();
  EXPECT_EQ(platform.replace_questions.size(), 2u);
  exchange("d2", "d4", {{sq("d7"), sq("d5")}});  // a load keeps what it brings, not what follows
  platform.replace_questions.clear();

  // "Bir daha sorma", even with "Vazgeç".
  platform.replace_answers.push_back({false, true});
  game->start_new_game();
  EXPECT_EQ(ply(), 4);
  EXPECT_EQ(game->settings().ask_before_replace, 0);
  game->start_new_game();
  EXPECT_EQ(ply(), 0);
  EXPECT_EQ(platform.replace_questions.size(), 1u);
  game->shut_down();
  EXPECT_EQ(load_settings((dir / settings_file_name).string()).ask_before_replace, 0);
}

}  // namespace
}  // namespace zelvo::testing
