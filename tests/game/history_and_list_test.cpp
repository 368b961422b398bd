// SPDX-License-Identifier: GPL-3.0-or-later
// The move list's trigger, the computer-time label through the history,
// the clock, and the small names and numbers the game shows.

#include "game_fixture.h"

namespace zelvo::testing {
namespace {

// Stepping back and answering the new move with the very move the computer
// played before gives a new exchange from the same square: it is listed.
TEST_F(GameTest, EveryExchangeIsListedOnce) {
  start();
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  game->move_list_tick();
  game->move_list_tick();
  EXPECT_EQ(list().size(), 4u);
  game->step_back();
  game->step_back();
  exchange("d2", "d4", {{sq("e7"), sq("e5")}});
  game->move_list_tick();
  ASSERT_EQ(list().size(), 8u);  // "Düşünüyor..." before each exchange's lines
  EXPECT_EQ(list()[5], "Hamle:  2");
  EXPECT_EQ(list()[6], "Siz:    D2  D4   Beyaz Piyon");
  EXPECT_EQ(list()[7], "Bil:     E7  E5   Siyah Piyon");
  // An exchange is written once.
  game->move_list_tick();
  EXPECT_EQ(list().size(), 8u);
}

// Before any move the working fields are empty and the markers sit on a8.
TEST_F(GameTest, MoveListBeforeTheFirstMove) {
  start();
  game->move_list_tick();
  EXPECT_EQ(game->view_model().user_from_marker.square, 0);
  EXPECT_FALSE(game->view_model().user_from_marker.visible);
  EXPECT_TRUE(list().empty());  // start-up announces nothing
  EXPECT_EQ(game->view_model().selected_message, -1);
}

TEST_F(GameTest, ComputerTimeFollowsTheHistory) {
  start();
  platform.clock_step = 3;  // each turn reads the clock twice: 3 seconds
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  exchange("d2", "d4", {{sq("d7"), sq("d5")}});
  EXPECT_EQ(game->clock().computer_seconds(), 6);
  EXPECT_EQ(game->ply_records()[2].computer_time, 3);
  game->step_back();
  game->step_back();
  EXPECT_EQ(game->clock().computer_seconds(), 3);
}

TEST_F(GameTest, ClockRunsRound) {
  start();
  struct Case {
    int ticks_before;
    std::string shown;
  };
  // From start-up: the first tick shows 00:01.
  game->clock_tick();
  EXPECT_EQ(game->view_model().clock_text, "00:01");
  game->start_new_game();
  const Case cases[] = {{0, "00:00"}, {59, "01:00"}, {539, "10:00"}, {2998, "59:59"}, {0, "00:00"}};
  for (const auto& c : cases) {
    for (int i = 0; i < c.ticks_before; ++i) game->clock_tick();
    game->clock_tick();
    EXPECT_EQ(game->view_model().clock_text, c.shown);
  }
  // A stopped clock does not move.
  game->announcer().set_clock_timer_enabled(false);
  game->clock_tick();
  EXPECT_EQ(game->view_model().clock_text, "00:00");
}

TEST_F(GameTest, Announcements) {
  start();
  // The announcer is driven here as the game drives it; the view model
  // follows at the game's next change.
  const auto view = [this]() -> const ViewModel& {
    game->window_activated();
    return game->view_model();
  };
  game->announcer().load_texts(1);  // only the Turkish texts exist
  game->announcer().set_message_line("x");
  game->announcer().load_texts(1);
  EXPECT_EQ(view().status_text, "x");
  EXPECT_TRUE(list().empty());
  for (int code = 0; code < 8; ++code) {
    game->announcer().announce(static_cast<Announcement>(code));
    EXPECT_EQ(view().selected_message, code);
  }
  EXPECT_EQ(list(), (std::vector<std::string>{"Zelvo Satranç Başladı.", "Kral!", "Kral Tehlikede!",
                                              "Kralınız Yenildi Bilgisayar Kazandı.", "Kural dışı hareket ettiniz.",
                                              "Kazandınız Düşman Kralı Yendiniz.", "Düşünüyor...", "Sıra Sizde."}));
  EXPECT_TRUE(sound.played.empty());
  // The sounds come from the program's folder.
  game->announcer().play_step_sound();
  game->announcer().play_mci_sound("tkazandi.wav");
  EXPECT_EQ(sound.played, (std::vector<std::string>{"wave:" + dir.string() + "/adim.wav",
                                                    "mci:" + dir.string() + "/tkazandi.wav"}));
}

TEST(Names, SquaresAndPieces) {
  EXPECT_EQ(square_name(52), "E2");
  EXPECT_EQ(square_name(0), "A8");
  EXPECT_EQ(square_name(63), "H1");
  EXPECT_EQ(list_black_name(15000), "Siyah Sah");
  EXPECT_EQ(list_white_name(-10000), "Beyaz Sah");
  EXPECT_EQ(list_white_name(10), "");
  EXPECT_EQ(hover_piece_name(-10000), "Beyaz Şah");
}

TEST(Numbers, CaptionsAndTextBoxes) {
  EXPECT_EQ(number_caption(12), "12");
  EXPECT_EQ(number_caption(0), "0");
  EXPECT_EQ(number_caption(2.5), "2.5");
  EXPECT_EQ(caption_number(" 12"), 12);
  EXPECT_EQ(caption_number(""), 0);
  EXPECT_EQ(caption_number("abc"), 0);
  const std::pair<const char*, std::optional<std::int16_t>> boxes[] = {
      {"900", 900},     {" -470 ", -470}, {"+10", 10},        {"2.5", 2},         {"3.5", 4},
      {"32767", 32767}, {"-32768", -32768}, {"32768", std::nullopt}, {"", std::nullopt},
      {"abc", std::nullopt}, {"1e3", std::nullopt}, {"-", std::nullopt}, {"12x", std::nullopt}};
  for (auto [text, value] : boxes) EXPECT_EQ(text_to_int16(text), value) << '"' << text << '"';
}

}  // namespace
}  // namespace zelvo::testing
