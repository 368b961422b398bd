// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's choices kept in the settings file: the level, the ruler,
// the board, piece set and background, the music and the sound effects,
// the move list panel and the window's place; and the music itself, which
// starts again whenever a piece has played through.

#include <cstdint>

#include "files/file_writer.h"
#include "game/game_context.h"
#include "game/looks.h"

namespace zelvo {

class Options {
 public:
  Options(GameContext& game, Looks& looks) : g_(game), looks_(looks) {}

  // The settings file's choices put on the menus at start-up (the level's
  // search depth too); the music starts when it is on.
  void show_stored_choices();

  // Each writes the settings file; a failed write is not reported, as the
  // menus never did.
  void set_level(int level);
  void toggle_ruler();
  void set_background(int n);
  void set_music(bool on);
  void set_sound(bool on);
  void toggle_move_list();
  void toggle_legal_targets();
  void set_window_scale(int percent);  // 100, 150, 200, or 0 for free
  void toggle_glide();
  // "Dil": "tr", "en", or empty for the desktop's language; the texts of
  // the language follow at once.
  void set_language(const std::string& setting);
  // The words of the stored choice, or of the desktop's language.
  void apply_language();
  // These two are kept at the exit.
  void set_board_style(int n);
  void set_piece_style(int n);

  // The window in the middle of the screen.
  void centre_window();
  // Writes the settings with the window's place; returns what the write did.
  FileWriteResult save_settings();

  int start_music();
  void stop_music();
  // The music player's end-of-piece notice.
  void music_finished();

  // The window's top-left corner on the screen, twips.
  void place_window(float left, float top) {
    shown_.window_left = left;
    shown_.window_top = top;
  }
  bool move_list_on() const { return shown_.move_list_on; }
  // The menus' marks and the window's size and place, for the view model.
  void present(ViewModel& view) const;

 private:
  // The view model's fields this part alone writes.
  struct Shown {
    bool very_easy_checked = false, easy_checked = false, hard_checked = false;
    bool ruler_checked = false, ruler_visible = false;
    bool music_on_checked = false, music_off_checked = false;
    bool sound_on_checked = false, sound_off_checked = false;
    float window_left = 0, window_top = 0;
    bool move_list_on = false;
    int window_scale = 100;
    bool glide_on = true;
  };

  GameContext& g_;
  Looks& looks_;
  Shown shown_;
};

}  // namespace zelvo
