// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the player reads and hears: the message list, the status box and
// the sound effects. It is also what the computer's turn is shown through
// (TurnView), with the board, frames, clock and progress bar it touches.
//
// Everything is said in the interface's language (GameContext::words). The
// status box and the reason after it are kept as the way to say them, so
// that a change of language says them again at once; the lines of the
// message list stay as they were said.

#include <functional>
#include <optional>
#include <string>

#include "game/computer_turn_view.h"
#include "game/game_clock.h"
#include "game/game_context.h"
#include "game/looks.h"
#include "game/move_frames.h"
#include "game/status_box.h"
#include "rules/refusal.h"

namespace zelvo {

class Announcer final : public TurnView {
 public:
  // A line of the status box made in a language: remade when it changes.
  using Wording = std::function<std::string(const Words&)>;

  Announcer(GameContext& game, Looks& looks, GameClock& clock, MoveFrames& frames)
      : g_(game), looks_(looks), clock_(clock), frames_(frames) {}

  // The texts of a language; only the Turkish code 2 exists, and it puts
  // the turn text on the status box.
  void load_texts(int language);
  // A line of the message list, already in the interface's language.
  void add_message(const std::string& text);
  // `status.text` is a text of the catalogue (the Turkish one).
  void show_status(const StatusLine& status);
  // A line made of several parts (the coach's), said by `wording`.
  void show_status(StatusKind kind, Wording wording);
  // Why a move was refused (game/refusal_words.h), after the box's line;
  // the next line of the box takes it away.
  void add_refusal_reason(const Refusal& refusal);
  // After a load, a new game or a step through the history nothing has
  // been announced on the position on view yet: the box says what it is.
  void show_position_status(const PositionFacts& facts);
  // The interface's language changed: the box and its reason again.
  void language_changed();
  // Grows with every new line of the status box, so that what was said
  // before it (a typed move's note) can tell that it is no longer the latest.
  unsigned status_serial() const { return status_serial_; }
  // A new game's list starts empty.
  void clear_messages();
  // The list shows its last line.
  void select_last_message();

  // The box, the list and the computer's turn, for the view model.
  void present(ViewModel& view) const;
  const std::string& status_text() const { return shown_.status_text; }
  const ProgressBar& progress() const { return shown_.progress; }

  // An announcement of the message list, and its line in the status box.
  // It only tells: whatever it says happened is decided elsewhere.
  void announce(Announcement a, bool in_box = true) override;
  // The effects, by file name in the data folder; silent while "Ses" is off.
  void play_wave(const std::string& file) override;
  void play_mci_sound(const std::string& file) override;
  void play_step_sound() override;
  // `text` is a text of the catalogue (game/texts.h).
  void set_message_line(const std::string& text) override;
  void repaint_message_line() override;

  void draw_board() override { looks_.draw_board(); }
  void computer_moved(const MoveSquares& move) override;
  void hide_move_markers() override { frames_.hide(); }
  void show_move_markers() override { frames_.show(); }
  void set_clock_timer_enabled(bool enabled) override { clock_.set_running(enabled); }
  void set_progress_max(int value) override { shown_.progress.max = value; }
  void set_progress_value(int value) override { shown_.progress.value = value; }
  void add_computer_time(double whole_seconds) override { clock_.add_computer_time(whole_seconds); }
  void add_thinking_time(double milliseconds) override { clock_.add_thinking_time(milliseconds); }
  double time_of_day() override { return g_.services ? g_.services->time_of_day() : 0.0; }

 private:
  void log(const std::string& event);

  GameContext& g_;
  Looks& looks_;
  GameClock& clock_;
  MoveFrames& frames_;
  Wording status_wording_;            // what the box says, or nothing before its first line
  std::optional<Refusal> refusal_;  // the reason after it, while it shows
  unsigned status_serial_ = 0;
  // The view model's fields this part alone writes.
  struct Shown {
    std::string status_text;
    StatusKind status_kind = StatusKind::normal;
    std::string refusal_reason;
    std::vector<std::string> messages;
    int selected_message = -1;
    ShownComputerMove computer_move{};
    ProgressBar progress{};
  };
  Shown shown_;
};

}  // namespace zelvo
