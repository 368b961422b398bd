// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ports for running the game without a window: zelvo-cli and the tests.
// Each records what was asked of it and answers from fields the caller sets;
// HeadlessPlatform is both the system services and the view.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/ports.h"
#include "sound/players.h"

namespace zelvo {

class HeadlessPlatform : public SystemServices, public GameView {
 public:
  std::string dir = ".";  // every file lies here, unless `places` is set
  std::optional<FilePlaces> places;
  double clock = 0;  // time_of_day()
  double clock_step = 0;  // added after every reading, so turns take time
  Size screen{15360, 11520};  // 1024 x 768 pixels
  Size window_outer{8160, 8880};
  // Answers of the next dialogs, in order; nullopt is a cancel, and so is
  // an empty queue.
  std::deque<std::optional<std::string>> dialog_answers;
  std::vector<FileDialogOptions> dialogs_shown;

  int board_repaints = 0;
  int message_line_repaints = 0;
  int window_repaints = 0;
  int about_shown = 0;
  int close_requests = 0;
  // Every message box shown, as "title: text".
  std::vector<std::string> errors_shown;
  // Answers to the question before a game is replaced, in order; an empty
  // queue lets the game go. Each question asked is kept.
  std::deque<ReplaceAnswer> replace_answers;
  std::vector<ReplaceQuestion> replace_questions;

  FilePlaces file_places() override { return places ? *places : places_beside(dir); }
  double time_of_day() override {
    const double t = clock;
    clock += clock_step;
    return t;
  }
  Size screen_size_twips() override { return screen; }
  Size window_outer_size_twips() override { return window_outer; }
  std::optional<std::string> open_file_dialog(const FileDialogOptions& o) override { return answer(o); }
  std::optional<std::string> save_file_dialog(const FileDialogOptions& o) override { return answer(o); }
  void board_changed() override { ++board_repaints; }
  void message_line_changed() override {
    ++message_line_repaints;
    if (on_message_line_changed) on_message_line_changed();
  }
  // Called at each repaint of the message line, to see what it showed then.
  std::function<void()> on_message_line_changed;
  void window_data_changed() override { ++window_repaints; }
  void show_about() override { ++about_shown; }
  void close_window() override { ++close_requests; }
  void show_error(const std::string& title, const std::string& text) override {
    errors_shown.push_back(title + ": " + text);
  }
  // The game lists shown, and the answer each gets (the first game unless
  // a test says otherwise).
  std::optional<std::size_t> choose_game(const std::vector<GameListRow>& rows) override {
    game_lists_shown.push_back(rows);
    if (rows.empty()) return std::nullopt;
    return chosen_game;
  }
  std::vector<std::vector<GameListRow>> game_lists_shown;
  std::optional<std::size_t> chosen_game = 0;
  // One screen at the origin; a place counts when the window's top strip
  // (where the title bar is) overlaps it.
  bool window_place_visible(double left, double top) override {
    return left + window_outer.width > 0 && left < screen.width && top + title_bar_twips > 0 && top < screen.height;
  }
  static constexpr double title_bar_twips = 300;
  ReplaceAnswer ask_replace_game(const ReplaceQuestion& question) override {
    replace_questions.push_back(question);
    if (replace_answers.empty()) return {};
    const ReplaceAnswer a = replace_answers.front();
    replace_answers.pop_front();
    return a;
  }

 private:
  std::optional<std::string> answer(const FileDialogOptions& o) {
    dialogs_shown.push_back(o);
    if (dialog_answers.empty()) return std::nullopt;
    auto a = dialog_answers.front();
    dialog_answers.pop_front();
    return a;
  }
};

// Records every request as "wave:<path>" or "mci:<path>".
class RecordingSoundPlayer : public SoundPlayer {
 public:
  std::vector<std::string> played;
  void play_wave(const std::string& path) override { played.push_back("wave:" + path); }
  void play_mci_sound(const std::string& path) override { played.push_back("mci:" + path); }
};

// Records every command; finish() plays the end of the piece.
class RecordingMusicPlayer : public MusicPlayer {
 public:
  std::vector<std::string> commands;
  int send_command(const std::string& command) override {
    commands.push_back(command);
    return 0;
  }
  void finish() {
    if (on_finished) on_finished();
  }
};

}  // namespace zelvo
