// SPDX-License-Identifier: GPL-3.0-or-later
// The life of the board window: start-up, the option commands, the music
// items, About, and the exit.

#include <cmath>

#include "game/board_geometry.h"
#include "game/game.h"
#include "game/texts.h"

namespace zelvo {

void Game::load() {
  // 1-5.
  window.caption = "Zelvo Satranç";
  flow.clock_seconds = 0;
  flow.clock_minutes_text = "00:";
  window.Tismi.clear();
  hide_move_markers();
  window.Label1.clear();
  place_ruler();  // where the labels stand before the first activation

  // 6. The settings and the window's place. A file without a usable place
  // (the first run), or with one off every screen (a damaged file, or one
  // from another machine), centres the window instead.
  settings = load_settings(places().settings_file);
  const bool place_visible =
      !platform_ || platform_->window_place_visible(settings.window_left, settings.window_top);
  if (settings.window_pos_stored && place_visible) {
    window.window_left = settings.window_left;
    window.window_top = settings.window_top;
  } else {
    meortala_click();
  }

  // 7. Music.
  if (settings.music_on == 0) {
    window.Muson = false;
    window.Musoff = true;
  } else {
    window.Muson = true;
    window.Musoff = false;
    start_music();
  }

  // The effects switch.
  window.Seson = settings.sound_on != 0;
  window.Sesoff = settings.sound_on == 0;

  // 8-9.
  apply_background(settings.background);
  load_texts_and_sounds(2);

  // 10. Difficulty; a level other than 0, 1 or 2 ticks no item.
  if (settings.level == 0) {
    window.dificulty0 = true;
    search.search_depth = 0;
  } else if (settings.level == 1) {
    window.dificulty1 = true;
    search.search_depth = 1;
  } else if (settings.level == 2) {
    window.dificulty2 = true;
    search.search_depth = 2;
  }

  // 11. Ruler.
  window.MCetvel = settings.ruler_on != 0;
  window.ruler_visible = settings.ruler_on != 0;
  window.move_list_on = settings.move_list_on != 0;

  // 12-16.
  layout_pieces();
  apply_board_style(settings.board_style);
  place_ruler();
  setup_new_game();
  window.setup_board = false;
  window.lbl_playno = "0";
  window.lbl_time_comp = "0";
  window.lbl_time_user = "0";
  changed();
}

void Game::activate() {
  place_ruler();
  changed();
}

void Game::place_ruler() {
  // Each label's box is centred on the middle of its column or row of the
  // board on view.
  const SquareGrid grid = board_square_grid(settings.board_style);
  const double left = board_box_left + board_box_border + grid.left;
  const double top = board_box_top + board_box_border + grid.top;
  for (int k = 0; k < 8; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const std::string letter(1, static_cast<char>('A' + k));
    const std::string digit(1, static_cast<char>('1' + k));
    const int x = static_cast<int>(std::lround(left + (k + 0.5) * grid.step_x - ruler_letter_width / 2.0));
    const int y = static_cast<int>(std::lround(top + (7 - k + 0.5) * grid.step_y - ruler_digit_height / 2.0));
    window.Label5[i] = {letter, x, ruler_top_row};
    window.Label6[i] = {letter, x, ruler_bottom_row};
    window.Label7[i] = {digit, ruler_left_column, y};
    window.Label4[i] = {digit, ruler_right_column, y};
  }
}

void Game::window_moved(float left_twips, float top_twips) {
  window.window_left = left_twips;
  window.window_top = top_twips;
}

FileWriteResult Game::save_settings() {
  settings.window_left = window.window_left;
  settings.window_top = window.window_top;
  settings.window_pos_stored = true;
  const std::string path = places().settings_file;
  make_folder_for(path);
  return zelvo::save_settings(path, settings);
}

void Game::unload() {
  if (exited_) return;
  exited_ = true;
  // The game on the board goes beside the quick save, for "Son Oyuna Devam
  // Et" next time; the settings as always. Either failing is said, since
  // the player would otherwise find out only at the next start.
  const std::string autosave = autosave_file();
  make_folder_for(autosave);
  report_save(autosave, save_game_file(autosave));
  const std::string settings_file = places().settings_file;
  report_save(settings_file, save_settings());
  stop_music();
  window.about_open = false;
  window.board_enabled = true;
  window.form3_open = false;
}

void Game::exit_game_click() {
  if (!window.board_enabled) return;
  unload();
  if (view_) view_->close_window();
}

void Game::apply_difficulty(int level) {
  window.dificulty0 = level == 0;
  window.dificulty1 = level == 1;
  window.dificulty2 = level == 2;
  search.search_depth = static_cast<std::int16_t>(level);
  settings.level = static_cast<std::int16_t>(level);
  save_settings();
  changed();
}

void Game::dificulty1_click() {
  if (window.board_enabled) apply_difficulty(1);
}

void Game::dificulty2_click() {
  if (window.board_enabled) apply_difficulty(2);
}

void Game::meortala_click() {
  if (platform_) {
    const Size screen = platform_->screen_size_twips();
    const Size outer = platform_->window_outer_size_twips();
    window.window_left = static_cast<float>(screen.width / 2 - outer.width / 2);
    window.window_top = static_cast<float>(screen.height / 2 - outer.height / 2);
  }
  changed();
}

void Game::setup_board_click() {
  if (!window.board_enabled) return;
  window.setup_board = !window.setup_board;
  changed();
}

void Game::mcetvel_click() {
  if (!window.board_enabled) return;
  if (window.MCetvel) {
    settings.ruler_on = no;
    window.MCetvel = false;
    window.ruler_visible = false;
  } else {
    settings.ruler_on = yes;
    window.MCetvel = true;
    window.ruler_visible = true;
  }
  save_settings();
  changed();
}

void Game::background_click(int n) {
  if (!window.board_enabled || n < 1 || n > 4) return;
  apply_background(n);
  settings.background = static_cast<std::int16_t>(n);
  save_settings();
  changed();
}

void Game::board_style_click(int n) {
  if (!window.board_enabled || n < 1 || n > 7) return;
  apply_board_style(n);
  layout_pieces();
  place_ruler();
  changed();
}

void Game::piece_style_click(int n) {
  if (!window.board_enabled || n < 1 || n > 5) return;
  settings.piece_style = static_cast<std::int16_t>(n);
  layout_pieces();
  changed();
}

void Game::new_game_click() {
  if (!window.board_enabled) return;
  Basla();
  changed();
}

// ---- Music ----

int Game::start_music() {
  if (!music_) return 0;
  music_->send_command("close all");
  // By its full path from the data folder: the current folder is wherever
  // the desktop started the program.
  const std::string file = places().data_dir + "/" + std::string(texts::music_file);
  music_->send_command("open " + quoted_if_spaced(file) + " type sequencer alias background");
  return music_->send_command("play background notify");
}

void Game::stop_music() {
  if (music_) music_->send_command("close all");
}

void Game::music_finished() {
  // The piece has played through: while the music is on it starts again.
  if (exited_ || settings.music_on == 0) return;
  start_music();
}

void Game::muson_click() {
  if (!window.board_enabled) return;
  settings.music_on = yes;
  window.Muson = true;
  window.Musoff = false;
  start_music();
  save_settings();
  changed();
}

void Game::musoff_click() {
  if (!window.board_enabled) return;
  settings.music_on = no;
  window.Musoff = true;
  window.Muson = false;
  stop_music();
  save_settings();
  changed();
}

// ---- Sound effects ----
// Only the effects: announcements and the music are not affected.

void Game::seson_click() {
  if (!window.board_enabled) return;
  settings.sound_on = yes;
  window.Seson = true;
  window.Sesoff = false;
  save_settings();
  changed();
}

void Game::sesoff_click() {
  if (!window.board_enabled) return;
  settings.sound_on = no;
  window.Seson = false;
  window.Sesoff = true;
  save_settings();
  changed();
}

// ---- About ----

void Game::about_click() {
  if (!window.board_enabled) return;
  window.board_enabled = false;
  window.about_open = true;
  if (view_) view_->show_about();
  changed();
}

void Game::form2_ok() {
  window.board_enabled = true;
  window.about_open = false;
  changed();
}

}  // namespace zelvo
