// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/options.h"

#include "game/texts.h"

namespace zelvo {

// Puts the stored settings on the menus. A level mark is only ever set true here, never cleared,
// so this relies on the marks starting false, as they do when Options is made.
void Options::show_stored_choices() {
  const Settings& settings = g_.settings;
  Shown& view = shown_;
  // Both marks come from the one value, so exactly one of on and off is ticked, and any nonzero
  // value counts as on.
  view.music_on_checked = settings.music_on != 0;
  view.music_off_checked = settings.music_on == 0;
  if (settings.music_on != 0) start_music();

  view.sound_on_checked = settings.sound_on != 0;
  view.sound_off_checked = settings.sound_on == 0;

  // A level other than 0, 1 or 2 ticks no item and keeps the search depth.
  const std::int16_t level = settings.level;
  if (level == 0) view.very_easy_checked = true;
  else if (level == 1) view.easy_checked = true;
  else if (level == 2) view.hard_checked = true;
  // Only 0, 1 and 2 are cast to Level, so a stored value outside them never reaches the search.
  if (level >= 0 && level <= 2) g_.search.level = static_cast<Level>(level);

  view.ruler_checked = settings.ruler_on != 0;
  view.ruler_visible = settings.ruler_on != 0;
  view.move_list_on = settings.move_list_on != 0;
  view.window_scale = settings.window_scale;
  view.glide_on = settings.glide_on != 0;
}

// Copies every Shown field into the view model. The window's place comes from place_window or
// centre_window, not from the settings read at start-up.
void Options::present(ViewModel& view) const {
  view.very_easy_checked = shown_.very_easy_checked;
  view.easy_checked = shown_.easy_checked;
  view.hard_checked = shown_.hard_checked;
  view.ruler_checked = shown_.ruler_checked;
  view.ruler_visible = shown_.ruler_visible;
  view.music_on_checked = shown_.music_on_checked;
  view.music_off_checked = shown_.music_off_checked;
  view.sound_on_checked = shown_.sound_on_checked;
  view.sound_off_checked = shown_.sound_off_checked;
  view.window_left = shown_.window_left;
  view.window_top = shown_.window_top;
  view.move_list_on = shown_.move_list_on;
  view.window_scale = shown_.window_scale;
  view.glide_on = shown_.glide_on;
}

// Every save first copies the window's current place into the settings and marks it stored. It
// then makes the settings file's folder and returns the write's result, which the setters here
// drop.
FileWriteResult Options::save_settings() {
  Settings& settings = g_.settings;
  settings.window_left = shown_.window_left;
  settings.window_top = shown_.window_top;
  settings.window_pos_stored = true;
  const std::string path = g_.places().settings_file;
  make_folder_for(path);
  return zelvo::save_settings(path, settings);
}

// There is no range check. Each mark is a comparison, so a level outside 0 to 2 clears all three,
// while the cast still goes to the search and the settings.
void Options::set_level(int level) {
  shown_.very_easy_checked = level == 0;
  shown_.easy_checked = level == 1;
  shown_.hard_checked = level == 2;
  g_.search.level = static_cast<Level>(level);
  g_.settings.level = static_cast<std::int16_t>(level);
  save_settings();
}

// Without services nothing changes. The corner is half the screen less half the outer window: a
// 19200-twip screen and a 9600-twip window give 9600 - 4800 = 4800.
void Options::centre_window() {
  if (!g_.services) return;
  const Size screen = g_.services->screen_size_twips();
  const Size outer = g_.services->window_outer_size_twips();
  shown_.window_left = static_cast<float>(screen.width / 2 - outer.width / 2);
  shown_.window_top = static_cast<float>(screen.height / 2 - outer.height / 2);
}

void Options::toggle_ruler() {
  const bool on = !shown_.ruler_checked;
  g_.settings.ruler_on = setting_truth(on);
  shown_.ruler_checked = on;
  shown_.ruler_visible = on;
  save_settings();
}

void Options::set_background(int n) {
  looks_.apply_background(n);
  g_.settings.background = static_cast<std::int16_t>(n);
  save_settings();
}

void Options::set_board_style(int n) {
  looks_.apply_board_style(n);
  looks_.layout_pieces();
  looks_.place_ruler();
}

void Options::set_piece_style(int n) {
  g_.settings.piece_style = static_cast<std::int16_t>(n);
  looks_.layout_pieces();
}

void Options::set_music(bool on) {
  g_.settings.music_on = setting_truth(on);
  shown_.music_on_checked = on;
  shown_.music_off_checked = !on;
  if (on) start_music();
  else stop_music();
  save_settings();
}

// Only the effects: announcements and the music are not affected.
void Options::set_sound(bool on) {
  g_.settings.sound_on = setting_truth(on);
  shown_.sound_on_checked = on;
  shown_.sound_off_checked = !on;
  save_settings();
}

void Options::toggle_move_list() {
  shown_.move_list_on = !shown_.move_list_on;
  g_.settings.move_list_on = setting_truth(shown_.move_list_on);
  save_settings();
}

// Flips the stored value itself. There is no mark for it in Shown, so present shows nothing of it.
void Options::toggle_legal_targets() {
  g_.settings.legal_targets_on = setting_truth(g_.settings.legal_targets_on == 0);
  save_settings();
}

// A percentage that is_window_scale rejects changes nothing and writes no file.
void Options::set_window_scale(int percent) {
  if (!is_window_scale(percent)) return;
  shown_.window_scale = percent;
  g_.settings.window_scale = static_cast<std::int16_t>(percent);
  save_settings();
}

void Options::toggle_glide() {
  shown_.glide_on = !shown_.glide_on;
  g_.settings.glide_on = setting_truth(shown_.glide_on);
  save_settings();
}

// A setting that language_from_setting does not recognise is stored as empty, that is, the
// desktop's language. The words change before the file is written.
void Options::set_language(const std::string& setting) {
  g_.settings.language = language_from_setting(setting) ? setting : std::string();
  apply_language();
  save_settings();
}

void Options::apply_language() {
  const std::optional<Language> chosen = language_from_setting(g_.settings.language);
  // The language comes from the stored choice, then from the desktop through the services, and is
  // Turkish when there are no services.
  const Language language = chosen ? *chosen : g_.services ? g_.services->desktop_language() : Language::turkish;
  g_.words = g_.services ? g_.services->words_for(language) : Words(language, {});
}

// Returns 0 when there is no music player, and otherwise the play command's result. Closing
// everything first means a restart never leaves a second copy open under the same alias.
int Options::start_music() {
  if (!g_.music) return 0;
  g_.music->send_command("close all");
  // By its full path from the data folder: the current folder is wherever
  // the desktop started the program.
  const std::string file = g_.places().data_dir + "/" + std::string(texts::music_file);
  g_.music->send_command("open " + quoted_if_spaced(file) + " type sequencer alias background");
  return g_.music->send_command("play background notify");
}

void Options::stop_music() {
  if (g_.music) g_.music->send_command("close all");
}

void Options::music_finished() {
  // The piece has played through: while the music is on it starts again.
  if (g_.settings.music_on == 0) return;
  start_music();
}

}  // namespace zelvo
