// SPDX-License-Identifier: GPL-3.0-or-later
// The game's commands: each checks that the board takes input, hands the
// work to the part that does it, and tells the window that its view model
// changed.

#include "game/game.h"

#include "game/texts.h"
#include "rules/legality.h"

namespace zelvo {

Game::Game(SystemServices* services, GameView* view, SoundPlayer* sound, MusicPlayer* music)
    : computer_turn_([](BoardState& b, SearchState& s, const TurnProgressCallback& progress) {
        return computer_move(b, s, progress);
      }) {
  g_.services = services;
  attach_view(view);
  g_.sound = sound;
  g_.music = music;
  looks_.on_redraw([this] { follow_position(); });
  files_.set_pgn_opener([this](const std::string& path) { imports_.open_pgn_file(path); });
  if (music) music->on_finished = [this] {
    if (!exited_) options_.music_finished();
  };
  files_.set_pgn_notes([this] { return coach_.pgn_notes(); });
  answer_check_ = engine_answer_check();
}

Game::~Game() {
  if (g_.music) g_.music->on_finished = nullptr;
}

void Game::follow_position() {
  frames_.place();
  hints_.update({shown_.board_enabled, shown_.setup_mode, computer_has_won(g_.board) || user_has_won(),
                 picker_.selected()});
}

void Game::present() {
  ViewModel& view = view_;
  view.title = shown_.title;
  view.board_enabled = shown_.board_enabled;
  view.about_open = shown_.about_open;
  view.setup_mode = shown_.setup_mode;
  view.hover_text = shown_.hover_text;
  view.last_drop = shown_.last_drop;
  view.move_list_timer_on = shown_.move_list_timer_on;
  view.move_sheet = shown_.move_sheet;
  view.ply_counter = g_.board.ply - (user_has_won() ? 1 : 0);
  view.clock_text = clock_.text();
  view.clock_running = clock_.running();
  view.computer_thinking_ms = clock_.thinking_ms();
  view.history_bar = history_.bar();
  view.coach = coach_.shown();
  // The review's progress while one runs, else the computer's search's.
  view.progress = coach_.shown().review_running ? coach_.progress() : announcer_.progress();
  looks_.present(view);
  announcer_.present(view);
  frames_.present(view);
  hints_.present(view);
  options_.present(view);
  picker_.present(view);
}

GameEnd Game::game_end() const {
  // Only the game's last ply can be its end.
  if (g_.board.ply != history_.last_ply()) return GameEnd::none;
  return game_end_at(g_.board.board_history, history_.records(), g_.board.ply);
}

void Game::show_position_status() {
  PositionFacts facts;
  facts.computer_won = computer_has_won(g_.board);
  facts.user_won = user_has_won();
  facts.user_in_check = user_in_check(g_.board, g_.board.main_board);
  announcer_.show_position_status(facts);
}

void Game::game_installed() {
  // The clock and the thinking time are the game's now: the files keep no
  // clock, and the thinking time as the last ply's record has it.
  clock_.restart(clock_.computer_seconds());
  clock_.set_running(!finished());
  show_position_status();
  replace_guard_.kept();
}

void Game::changed() {
  // The box shows the latest event: a typed move's note gives way to the
  // next line the box says.
  if (announcer_.status_serial() != status_serial_seen_) {
    picker_.forget_note();
    status_serial_seen_ = announcer_.status_serial();
  }
  follow_position();
  if (options_.move_list_on()) refresh_move_sheet();
  present();
  if (g_.window) g_.window->window_data_changed();
}

void Game::refresh_move_sheet() {
  const ScrollBar& bar = history_.bar();
  update_move_sheet(shown_.move_sheet, move_sheet_cache_, g_.board.board_history, history_.records(),
                    bar.max, bar.value, clock_.text(), clock_.computer_seconds(),
                    history_.edits(), g_.words);
  shown_.move_sheet.computer_thinking = thinking_caption(clock_.thinking_ms(), g_.words);
  coach_.annotate(shown_.move_sheet);
}

// ---- The window's life ----

void Game::start_up() {
  Shown& view = shown_;
  clock_.start();
  view.hover_text.clear();
  frames_.hide();
  view.last_drop.clear();
  looks_.place_ruler();  // where the labels stand before the first activation

  // The settings and the window's place. A file without a usable place
  // (the first run), or with one off every screen (a damaged file, or one
  // from another machine), centres the window instead.
  g_.settings = load_settings(g_.places().settings_file);
  const Settings& settings = g_.settings;
  const bool place_visible =
      !g_.services || g_.services->window_place_visible(settings.window_left, settings.window_top);
  if (settings.window_pos_stored && place_visible) {
    options_.place_window(settings.window_left, settings.window_top);
  } else {
    centre_window();
  }

  options_.apply_language();
  view.title = std::string(g_.words.text(texts::program_name));
  options_.show_stored_choices();
  looks_.apply_background(settings.background);
  announcer_.load_texts(2);

  // The pieces, the board and the ruler, then the first game.
  looks_.layout_pieces();
  looks_.apply_board_style(settings.board_style);
  looks_.place_ruler();
  setup_new_game();
  view.setup_mode = false;
  changed();
}

void Game::window_activated() {
  looks_.place_ruler();
  changed();
}

void Game::window_moved(float left_twips, float top_twips) {
  options_.place_window(left_twips, top_twips);
}

void Game::shut_down() {
  if (exited_) return;
  exited_ = true;
  // The game on the board goes beside the quick save, for "Son Oyuna Devam
  // Et" next time; the settings as always. Either failing is said, since
  // the player would otherwise find out only at the next start.
  const std::string autosave = files_.autosave_file();
  make_folder_for(autosave);
  files_.report_save(autosave, files_.save_game_file(autosave));
  files_.report_save(g_.places().settings_file, options_.save_settings());
  options_.stop_music();
  shown_.about_open = false;
  shown_.board_enabled = true;
  looks_.close_layout_dialog();
}

// ---- "Oyun" ----

void Game::start_new_game() {
  if (!shown_.board_enabled || !replace_guard_.may_replace()) return;
  reset_for_new_game();
  changed();
}

void Game::resume_last_game() {
  if (!shown_.board_enabled || !replace_guard_.may_replace()) return;
  files_.resume_last_game();
  changed();
}

void Game::open_game() {
  if (!shown_.board_enabled || !replace_guard_.may_replace()) return;
  if (files_.open_game()) changed();
}

void Game::save_game_as() {
  if (!shown_.board_enabled) return;
  if (files_.save_game_as()) changed();
}

void Game::export_pgn() {
  if (!shown_.board_enabled) return;
  if (files_.export_pgn()) changed();
}

void Game::quick_load() {
  if (!shown_.board_enabled || !replace_guard_.may_replace()) return;
  files_.quick_load();
  changed();
}

void Game::quick_save() {
  if (!shown_.board_enabled) return;
  files_.quick_save();
  changed();
}

void Game::exit_game() {
  if (!shown_.board_enabled) return;
  shut_down();
  if (g_.window) g_.window->close_window();
}

void Game::open_dropped_file(const std::string& path) {
  if (!shown_.board_enabled) return;
  imports_.open_dropped_file(path, [this] { return replace_guard_.may_replace(); });
  changed();
}

void Game::paste_game_text(const std::string& text) {
  if (!shown_.board_enabled) return;
  // A game read from the text replaces the one on the board: asked first,
  // as "Yeni" and "Aç" ask.
  imports_.paste_text(text, [this] { return replace_guard_.may_replace(); });
  changed();
}

void Game::open_file_argument(const std::string& path) {
  files_.open_file_argument(path);
  changed();
}

// ---- "Seçenekler" ----

void Game::set_level(int level) {
  if (!shown_.board_enabled || level < 0 || level > 2) return;
  options_.set_level(level);
  changed();
}

void Game::centre_window() {
  options_.centre_window();
  changed();
}

void Game::toggle_setup_mode() {
  if (!shown_.board_enabled) return;
  shown_.setup_mode = !shown_.setup_mode;
  // The box says so while it lasts, and then what fits the position again.
  if (shown_.setup_mode) announcer_.show_status({std::string(texts::setup_mode_text), StatusKind::normal});
  else show_position_status();
  changed();
}

void Game::toggle_move_list() {
  if (!shown_.board_enabled) return;
  options_.toggle_move_list();
  changed();
}

void Game::toggle_legal_targets() {
  if (!shown_.board_enabled) return;
  options_.toggle_legal_targets();
  changed();
}

void Game::set_window_scale(int percent) {
  options_.set_window_scale(percent);
  changed();
}

void Game::toggle_glide() {
  options_.toggle_glide();
  changed();
}

void Game::set_language(const std::string& setting) {
  options_.set_language(setting);
  // What is on view and made from the game's state is said again in the new
  // language; the message list keeps what it said.
  shown_.title = std::string(g_.words.text(texts::program_name));
  announcer_.language_changed();
  if (!shown_.hover_text.empty() && hovered_ >= 0)
    shown_.hover_text = hover_piece_name(piece_at(g_.board, hovered_), g_.words);
  if (g_.window) g_.window->language_changed();
  changed();
}

// ---- "Düzen" ----

void Game::step_back() {
  if (!shown_.board_enabled) return;
  const ScrollBar& bar = history_.bar();
  if (bar.value > bar.min) show_ply(bar.value - 1);
}

void Game::step_forward() {
  if (!shown_.board_enabled) return;
  const ScrollBar& bar = history_.bar();
  if (bar.value < bar.max) show_ply(bar.value + 1);
}

void Game::take_back_move() {
  if (!shown_.board_enabled) return;
  if (const int ply = take_back_.back_target(); ply >= 0) show_ply(ply);
}

void Game::redo_move() {
  if (!shown_.board_enabled) return;
  if (const int ply = take_back_.forward_target(); ply >= 0) show_ply(ply);
}

void Game::show_ply(int ply) {
  // The player stepped to another ply: what was announced belongs to the
  // ply left behind.
  if (!history_.move_bar(ply)) return;
  show_position_status();
  // The clock runs again on a position stepped back to from the end.
  clock_.set_running(!finished());
  coach_.ply_shown(ply);
  changed();
}

void Game::ask_hint() {
  // After the end the box keeps the result, and there is nothing to hint.
  if (finished()) return;
  coach_.ask_hint();
  changed();
}

void Game::review_game() {
  coach_.start_review();
  changed();
}

void Game::cancel_review() {
  coach_.cancel_review();
  changed();
}

void Game::coach_tick() {
  if (coach_.tick()) changed();
}

void Game::set_background(int n) {
  if (!shown_.board_enabled || n < 1 || n > 4) return;
  options_.set_background(n);
  changed();
}

void Game::set_board_style(int n) {
  if (!shown_.board_enabled || n < 1 || n > 7) return;
  options_.set_board_style(n);
  changed();
}

void Game::set_piece_style(int n) {
  if (!shown_.board_enabled || n < 1 || n > 5) return;
  options_.set_piece_style(n);
  changed();
}

void Game::toggle_ruler() {
  if (!shown_.board_enabled) return;
  options_.toggle_ruler();
  changed();
}

void Game::set_music(bool on) {
  if (!shown_.board_enabled) return;
  options_.set_music(on);
  changed();
}

void Game::set_sound(bool on) {
  if (!shown_.board_enabled) return;
  options_.set_sound(on);
  changed();
}

// ---- "Yardım" ----

void Game::show_about() {
  if (!shown_.board_enabled) return;
  shown_.board_enabled = false;
  shown_.about_open = true;
  if (g_.window) g_.window->show_about();
  changed();
}

void Game::close_about() {
  shown_.board_enabled = true;
  shown_.about_open = false;
  changed();
}

// ---- Timers ----

void Game::move_list_tick() {
  if (!shown_.move_list_timer_on) return;
  move_log_.write_move_list();
  changed();
}

void Game::clock_tick() {
  if (!clock_.running()) return;
  clock_.tick();
  changed();
}

// ---- The layout dialog ----

void Game::open_layout_dialog() {
  if (!shown_.board_enabled) return;
  looks_.open_layout_dialog();
  changed();
}

// The dialog's own boxes show what is typed: the view model follows
// without a repaint of the window.
void Game::set_layout_text(int box, const std::string& text) {
  looks_.set_layout_text(box, text);
  present();
}

void Game::nudge_layout(int button) {
  if (looks_.nudge_layout(button)) changed();
  else present();
}

void Game::apply_layout() {
  if (looks_.apply_layout()) changed();
  else present();
}

void Game::close_layout_dialog() {
  looks_.close_layout_dialog();
  changed();
}

}  // namespace zelvo
