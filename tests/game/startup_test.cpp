// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up from the settings file, the option commands, the looks of the
// board, the layout dialog, the music, About and the exit.

#include <fstream>
#include <iterator>

#include "game_fixture.h"

namespace zelvo::testing {
namespace {

class Startup : public GameTest {
 protected:
  void write_settings(const std::string& text) {
    std::ofstream(settings_path(dir.string()), std::ios::binary) << text;
  }
  Settings stored() const { return load_settings(settings_path(dir.string())); }
  std::string settings_text() const {
    std::ifstream in(settings_path(dir.string()), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(Startup, StoredSettingsAreApplied) {
  write_settings(
      "[ZELVO SATRANC]\r\nLevel=2\r\nBoard=5\r\nStone=3\r\nBackGround=3\r\nWindow.Pos.X=2550\r\n"
      "Window.Pos.Y=-120\r\nRuler=False\r\nMusic=True\r\n");
  game->start_up();
  const ViewModel& w = game->view_model();
  EXPECT_EQ(w.title, "Zelvo Satranç");
  EXPECT_TRUE(w.hard_checked);
  EXPECT_FALSE(w.easy_checked);
  EXPECT_EQ(game->search().level, Level::hard);
  EXPECT_FALSE(w.ruler_checked);
  EXPECT_FALSE(w.ruler_visible);
  EXPECT_TRUE(w.music_on_checked);
  EXPECT_FALSE(w.music_off_checked);
  EXPECT_EQ(music.commands,
            (std::vector<std::string>{"close all", "open " + (dir / "1.mid").string() + " type sequencer alias background",
                                      "play background notify"}));
  EXPECT_EQ(w.background_bitmap, 203);
  EXPECT_EQ(w.board_bitmap, 105);
  EXPECT_EQ(w.window_left, 2550);
  EXPECT_EQ(w.window_top, -120);
  // Piece set 3 on board 5: its pictures in the holders and its grid.
  EXPECT_EQ(w.piece_pictures[1], 24);
  EXPECT_EQ(w.piece_pictures[12], 35);
  EXPECT_EQ(w.squares[0].left, 580);
  EXPECT_EQ(w.squares[0].top, 610);
  EXPECT_EQ(w.squares[63].left, 6180);
  EXPECT_EQ(w.squares[63].top, 6280);
  // The rest of the sequence.
  EXPECT_EQ(w.status_text, "Sıra Sizde");
  EXPECT_EQ(w.hover_text, "");
  EXPECT_EQ(w.clock_text, "00:00");
  EXPECT_EQ(w.ply_counter, 0);
  EXPECT_EQ(game->clock().computer_seconds(), 0);
  EXPECT_FALSE(w.setup_mode);
  EXPECT_FALSE(w.user_from_marker.visible);
  EXPECT_TRUE(w.messages.empty());  // start-up does not announce a game
  EXPECT_TRUE(w.squares[17].enabled);
}

// The start position as drawn: pictures, empty squares and drag icons.
TEST_F(Startup, FirstBoardAsDrawn) {
  game->start_up();
  const auto& c = game->view_model().squares;
  EXPECT_EQ(c[0].picture, 7);
  EXPECT_EQ(c[4].picture, 11);
  EXPECT_EQ(c[59].picture, 10);
  EXPECT_EQ(c[60].picture, 12);
  EXPECT_EQ(c[16].picture, picture_empty_light);
  EXPECT_EQ(c[17].picture, picture_empty_dark);
  EXPECT_EQ(c[60].drag_icon, (DragIcon{DragIcon::user_piece, 5}));
  EXPECT_EQ(c[1].drag_icon, (DragIcon{DragIcon::computer_piece, 2}));
  EXPECT_EQ(c[30].drag_icon, (DragIcon{DragIcon::user_piece, 6}));
  // Defaults of a missing file: Kolay, ruler on, music off, set 1 on board 1.
  EXPECT_TRUE(game->view_model().easy_checked);
  EXPECT_TRUE(game->view_model().ruler_checked);
  EXPECT_TRUE(game->view_model().music_off_checked);
  EXPECT_TRUE(music.commands.empty());
  EXPECT_EQ(c[0].left, 210);
  EXPECT_EQ(c[0].top, 280);
  // No stored place: the window is centred.
  EXPECT_EQ(game->view_model().window_left, (15360 - 8160) / 2);
}

TEST_F(Startup, OptionsAndTheirSaves) {
  game->start_up();
  EXPECT_FALSE(fs::exists(settings_path(dir.string())));

  game->set_level(2);
  EXPECT_EQ(stored().level, 2);
  EXPECT_EQ(game->search().level, Level::hard);
  EXPECT_TRUE(game->view_model().hard_checked && !game->view_model().easy_checked);

  game->toggle_ruler();
  EXPECT_EQ(stored().ruler_on, 0);
  EXPECT_FALSE(game->view_model().ruler_visible);
  game->toggle_ruler();
  EXPECT_EQ(stored().ruler_on, -1);
  EXPECT_TRUE(game->view_model().ruler_visible);

  // Board style and piece set are stored at the next save only.
  game->set_board_style(4);
  game->set_piece_style(2);
  EXPECT_EQ(game->view_model().board_bitmap, 104);
  EXPECT_EQ(game->view_model().squares[0].left, 310);  // set 2, group B
  EXPECT_EQ(game->view_model().piece_pictures[1], 12);
  EXPECT_EQ(stored().board_style, 1);
  game->set_background(3);
  EXPECT_EQ(game->view_model().background_bitmap, 203);
  EXPECT_EQ(stored().background, 3);
  EXPECT_EQ(stored().board_style, 4);

  game->window_moved(300, 450);
  game->set_level(1);
  EXPECT_EQ(stored().window_left, 300);
  game->centre_window();
  EXPECT_EQ(game->view_model().window_top, (11520 - 8880) / 2);
  game->window_moved(-45, 90);
  game->shut_down();
  const Settings s = stored();
  EXPECT_EQ(s.window_left, -45);
  EXPECT_EQ(s.window_top, 90);
  EXPECT_EQ(s.piece_style, 2);
  EXPECT_EQ(music.commands.back(), "close all");
}

TEST_F(Startup, DamagedSettingsFileGivesDefaults) {
  write_settings("[ZELVO SATRANC]\r\nLevel=abc\r\nBoard=99\r\nStone=\r\nBackGround=-3\r\nRuler=maybe\r\n");
  game->start_up();
  EXPECT_TRUE(game->view_model().easy_checked);
  EXPECT_EQ(game->view_model().board_bitmap, 101);
  EXPECT_EQ(game->view_model().background_bitmap, 201);
  EXPECT_EQ(game->view_model().piece_pictures[1], 0);
  EXPECT_TRUE(game->view_model().ruler_checked);
}

TEST_F(Startup, MusicItems) {
  game->start_up();
  game->set_music(true);
  EXPECT_EQ(stored().music_on, -1);
  EXPECT_EQ(music.commands.size(), 3u);
  // When the piece ends by itself it starts again while the music is on.
  music.finish();
  EXPECT_EQ(music.commands.size(), 6u);
  EXPECT_EQ(music.commands.back(), "play background notify");
  game->set_music(false);
  EXPECT_EQ(music.commands.back(), "close all");
  EXPECT_EQ(stored().music_on, 0);
  EXPECT_TRUE(game->view_model().music_off_checked && !game->view_model().music_on_checked);
  music.finish();
  EXPECT_EQ(music.commands.size(), 7u);
}

// "Ses" silences the effects only: the game still announces, the music is
// untouched, and the choice is kept.
TEST_F(Startup, SoundItems) {
  write_settings("[ZELVO SATRANC]\r\nMusic=True\r\nSound=False\r\n");
  start();
  EXPECT_TRUE(game->view_model().sound_off_checked && !game->view_model().sound_on_checked);
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  computer.turns.push_back({});  // the computer finds nothing: the user wins
  drag(sq("d2"), sq("d4"));
  EXPECT_TRUE(sound.played.empty());
  EXPECT_EQ(list().back(), "Kazandınız Düşman Kralı Yendiniz.");
  EXPECT_EQ(music.commands.size(), 3u);

  game->set_sound(true);
  EXPECT_TRUE(game->view_model().sound_on_checked && !game->view_model().sound_off_checked);
  EXPECT_EQ(stored().sound_on, -1);
  EXPECT_EQ(stored().music_on, -1);
  game->start_new_game();
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  EXPECT_EQ(sound.played, (std::vector<std::string>{"wave:" + dir.string() + "/adim.wav",
                                                    "wave:" + dir.string() + "/adim.wav"}));
  game->set_sound(false);
  EXPECT_EQ(stored().sound_on, 0);
  EXPECT_EQ(music.commands.size(), 3u);
}

TEST_F(Startup, AboutHoldsTheBoardWindow) {
  start();
  game->show_about();
  EXPECT_EQ(platform.about_shown, 1);
  EXPECT_FALSE(game->view_model().board_enabled);
  drag(sq("e2"), sq("e4"));
  game->start_new_game();
  game->step_back();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ply(), 0);
  game->clock_tick();  // the timers run on
  EXPECT_EQ(game->view_model().clock_text, "00:01");
  game->close_about();
  EXPECT_TRUE(game->view_model().board_enabled);
  computer.turns.push_back({{sq("e7"), sq("e5")}});
  drag(sq("e2"), sq("e4"));
  EXPECT_EQ(ply(), 2);
}

// Every label stands centred on its column or row of the board on view.
TEST_F(Startup, RulerPlaces) {
  start();
  struct Board {
    int style;
    double first_middle_x, first_middle_y, step_x, step_y;  // a8's middle, client pixels
  };
  // The bitmap's top-left is at (26, 34); the 480-pixel boards' squares
  // start at (7, 8) and step 470/8 and 469/8, the 483-pixel ones' start at
  // 27 and step 429/8.
  const Board boards[] = {
      {1, 33 + 29.375, 42 + 29.3125, 58.75, 58.625}, {3, 33 + 29.375, 42 + 29.3125, 58.75, 58.625},
      {4, 53 + 26.8125, 61 + 26.8125, 53.625, 53.625}, {7, 53 + 26.8125, 61 + 26.8125, 53.625, 53.625},
  };
  for (const auto& b : boards) {
    SCOPED_TRACE(b.style);
    game->set_board_style(b.style);
    const auto& w = game->view_model();
    for (int k = 0; k < 8; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const double column = b.first_middle_x + k * b.step_x;
      const double row = b.first_middle_y + (7 - k) * b.step_y;  // "1" is the bottom row
      EXPECT_EQ(w.ruler_top[i].caption, std::string(1, static_cast<char>('A' + k)));
      EXPECT_EQ(w.ruler_right[i].caption, std::string(1, static_cast<char>('1' + k)));
      EXPECT_NEAR(w.ruler_top[i].left + 33 / 2.0, column, 0.5);
      EXPECT_NEAR(w.ruler_bottom[i].left + 33 / 2.0, column, 0.5);
      EXPECT_NEAR(w.ruler_left[i].top + 25 / 2.0, row, 0.5);
      EXPECT_NEAR(w.ruler_right[i].top + 25 / 2.0, row, 0.5);
    }
    EXPECT_EQ(w.ruler_top[0].top, 8);
    EXPECT_EQ(w.ruler_bottom[0].top, 520);
    EXPECT_EQ(w.ruler_left[0].left, 8);
    EXPECT_EQ(w.ruler_right[0].left, 520);
  }
}

TEST_F(Startup, LayoutDialog) {
  start();
  game->open_layout_dialog();
  EXPECT_TRUE(game->view_model().layout_dialog_open);
  EXPECT_EQ(game->view_model().layout_texts, (std::array<std::string, 5>{"", "900", "800", "-470", "-800"}));
  game->apply_layout();
  EXPECT_EQ(game->view_model().squares[0].top, 430);
  EXPECT_EQ(game->view_model().squares[0].left, -800);
  EXPECT_EQ(game->view_model().squares[9].left, 0);
  game->nudge_layout(3);  // the upper "-" of the first pad, twice
  game->nudge_layout(3);
  EXPECT_EQ(game->view_model().layout_texts[3], "-490");
  EXPECT_EQ(game->view_model().squares[0].top, 410);
  game->nudge_layout(9);  // column step + 10
  EXPECT_EQ(game->view_model().squares[1].left, -800 + 810);

  // A box without a number, or beyond 16 bits, leaves the layout alone.
  const auto squares = game->view_model().squares;
  for (const char* text : {"", "abc", "40000"}) {
    game->set_layout_text(4, text);
    game->apply_layout();
    game->nudge_layout(4);
    EXPECT_EQ(game->view_model().layout_texts[4], text);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(game->view_model().squares[static_cast<std::size_t>(i)].left, squares[static_cast<std::size_t>(i)].left);
  }
  // The next layout_pieces puts the table back.
  game->set_piece_style(1);
  EXPECT_EQ(game->view_model().squares[0].left, 210);
}

TEST_F(Startup, ExitSavesAndCloses) {
  start();
  game->exit_game();
  EXPECT_EQ(platform.close_requests, 1);
  EXPECT_TRUE(fs::exists(settings_path(dir.string())));
  EXPECT_NE(settings_text().find("Level=1"), std::string::npos);
  // The window's own Unload after it does nothing more.
  const auto commands = music.commands.size();
  game->shut_down();
  EXPECT_EQ(music.commands.size(), commands);
}

// A stored place off every screen (a damaged file, or one from another
// machine) would leave the window out of reach: it is centred instead.
TEST_F(Startup, PlaceOffTheScreenIsCentred) {
  struct Case {
    const char* x;
    const char* y;
    float left, top;
  };
  const Case cases[] = {
      {"-6667", "32767", 3600, 1320},  // centred: (15360 - 8160) / 2, (11520 - 8880) / 2
      {"2550", "-120", 2550, -120},    // the title bar still shows: kept
      {"15360", "0", 3600, 1320},      // just right of the screen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    write_settings(std::string("[ZELVO SATRANC]\r\nWindow.Pos.X=") + c.x + "\r\nWindow.Pos.Y=" + c.y + "\r\n");
    game = std::make_unique<Game>(&platform, &platform, &sound, &music);
    start();
    EXPECT_EQ(game->view_model().window_left, c.left);
    EXPECT_EQ(game->view_model().window_top, c.top);
  }
}

TEST_F(Startup, FailedExitSavesAreReported) {
  start();
  fs::create_directory(settings_path(dir.string()));
  game->exit_game();
  EXPECT_EQ(platform.close_requests, 1);
  ASSERT_EQ(platform.errors_shown.size(), 1u);
  EXPECT_TRUE(platform.errors_shown[0].starts_with("Kaydedilemedi: “" + settings_path(dir.string()) + "” kaydedilemedi: "))
      << platform.errors_shown[0];
  EXPECT_TRUE(fs::exists(game->autosave_file()));
}

}  // namespace
}  // namespace zelvo::testing
