// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "records/pieces.h"
#include "rules/legality.h"
#include "game/texts.h"

namespace zelvo {

Game::Game(SystemServices* services, GameView* view, SoundPlayer* sound, MusicPlayer* music)
    : computer_turn([](BoardState& b, SearchState& s, const TurnProgressCallback& progress) {
        return computer_move(b, s, progress);
      }),
      platform_(services),
      view_(view),
      sound_(sound),
      music_(music) {
  if (music_) music_->on_finished = [this] { music_finished(); };
}

Game::~Game() {
  if (music_) music_->on_finished = nullptr;
}

FilePlaces Game::places() { return platform_ ? platform_->file_places() : places_beside("."); }

void Game::changed() {
  if (window.move_list_on) refresh_move_sheet();
  if (view_) view_->window_data_changed();
}

void Game::set_ply(int ply) {
  board.ply = static_cast<std::int16_t>(ply);
  window.lbl_playno = std::to_string(ply);
}

// ---- Messages and sound ----

void Game::load_texts_and_sounds(int language) {
  // The texts themselves are constant (game/texts.h); only the Turkish
  // code 2 exists, and it puts the turn text on the message line.
  if (language != 2) return;
  window.txt_anoun = std::string(texts::turn_text);
}

void Game::add_message(const std::string& text) {
  window.List1.push_back(text);
  window.list1_selected = static_cast<int>(window.List1.size()) - 1;
}

void Game::announce(int code) {
  if (code < 0 || code >= static_cast<int>(texts::announcements.size())) return;
  if (event_log) event_log->push_back("announce" + std::to_string(code));
  add_message(std::string(texts::announcements[static_cast<std::size_t>(code)]));
  if (code == 5) flow.user_won = true;
  if (const auto status = status_for_announcement(code)) show_status(*status);
}

void Game::show_status(const StatusLine& status) {
  window.txt_anoun = status.text;
  window.status_kind = status.kind;
}

bool Game::saved_game_ends_in_user_win() const {
  // A turn in which the computer found nothing records the user's position
  // a second time; every move the computer plays changes the board. Only
  // the last ply of a game is read this way: what lies before it was played
  // on, so it ended nothing.
  const int p = board.ply;
  if (p < 1 || p > max_ply) return false;
  const BoardArray& last = board.board_history[static_cast<std::size_t>(p)];
  const BoardArray& before = board.board_history[static_cast<std::size_t>(p - 1)];
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      if (last(r, c) != before(r, c) || board.main_board(r, c) != last(r, c)) return false;
  return true;
}

void Game::show_position_status() {
  // After a load, a new game or a step through the history nothing has been
  // announced on the position on view yet: the box says what it is.
  flow.user_won = flow.user_won_ply == board.ply;
  PositionFacts facts;
  facts.computer_won = computer_has_won(board);
  facts.user_won = flow.user_won;
  facts.user_in_check = user_in_check(board, board.main_board) == yes;
  show_status(status_for_position(facts));
}

void Game::play_wave(const std::string& file) {
  if (event_log) event_log->push_back("sound:" + file);
  if (sound_ && settings.sound_on != 0) sound_->play_wave(places().data_dir + "/" + file);
}

void Game::play_mci_sound(const std::string& file) {
  if (event_log) event_log->push_back("sound:" + file);
  if (sound_ && settings.sound_on != 0) sound_->play_mci_sound(places().data_dir + "/" + file);
}

void Game::play_step_sound() { play_wave(std::string(texts::step_sound)); }

void Game::set_message_line(const std::string& text) { show_status(status_for_message_line(text)); }

void Game::repaint_message_line() {
  if (view_) view_->message_line_changed();
}

// ---- The rest of the computer's turn ----

void Game::set_clock_timer_enabled(bool enabled) { window.tmr_saat_enabled = enabled; }
void Game::set_progress_max(int value) { window.progress.max = value; }
void Game::set_progress_value(int value) { window.progress.value = value; }

void Game::add_computer_time(double seconds) {
  // The turn hands over whole seconds already; rounding again (half to
  // even) changes nothing then and keeps the label whole in any case.
  const double sum = caption_number(window.lbl_time_comp) + std::nearbyint(seconds);
  window.lbl_time_comp = number_caption(sum);
}

double Game::time_of_day() { return platform_ ? platform_->time_of_day() : 0.0; }

// ---- Names and numbers ----

std::string square_name(int index) {
  std::string name;
  name += "ABCDEFGH"[index % 8];
  name += static_cast<char>('0' + (8 - index / 8));
  return name;
}

std::string hover_piece_name(Code code) {
  if (code == piece::empty) return empty_square_hover_name;
  if (const PieceInfo* p = find_piece(code)) return p->hover_name;
  return std::to_string(code);
}

std::string list_black_name(Code code) {
  const PieceInfo* p = find_piece(code);
  return p && p->side == Side::computer ? p->list_name : std::string();
}

std::string list_white_name(Code code) {
  const PieceInfo* p = find_piece(code);
  return p && p->side == Side::user ? p->list_name : std::string();
}

double caption_number(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const char* start = text.c_str() + i;
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  if (end == start || !std::isfinite(value)) return 0.0;
  return value;
}

std::string number_caption(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return buf;
}

std::optional<std::int16_t> text_to_int16(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  if (b == e) return std::nullopt;
  std::size_t i = b;
  if (text[i] == '+' || text[i] == '-') ++i;
  bool digits = false, point = false;
  for (; i < e; ++i) {
    const char ch = text[i];
    if (ch >= '0' && ch <= '9') digits = true;
    else if (ch == '.' && !point) point = true;
    else return std::nullopt;
  }
  if (!digits) return std::nullopt;
  const double value = std::nearbyint(std::strtod(text.substr(b, e - b).c_str(), nullptr));
  if (value < -32768.0 || value > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

}  // namespace zelvo
