// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's turn as the player meets it: the engine's real turn shown
// through a view that writes down every announcement, sound and control.
#include "game/computer_turn_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/positions.h"
#include "game/texts.h"

namespace zelvo {
namespace {

using test::at;
using test::Diagram;
using Events = std::vector<std::string>;

// Records every view call in order, so tests can compare the exact sequence of announcements and
// sounds and the final state of each control.
class RecordingTurnView final : public TurnView {
 public:
  Events events;  // "announce<code>" and "sound:<file>", in order
  std::string message_line;
  bool clock_timer_enabled = true;
  bool markers_visible = true;
  int progress_max = 0;
  std::vector<int> progress_values;
  double computer_time = 0;
  int draws = 0;
  // The clock reads 0 unless `clock_readings` replaces it, so the thinking time is 0 by default.
  std::function<double()> clock = [] { return 0.0; };

  void announce(Announcement a, bool) override { events.push_back("announce" + std::to_string(announcement_code(a))); }
  void play_wave(const std::string& file) override { events.push_back("sound:" + file); }
  void play_mci_sound(const std::string& file) override { events.push_back("sound:" + file); }
  // The step sound goes through `play_wave`, so it is recorded as `sound:` plus the step sound's
  // file name.
  void play_step_sound() override { play_wave(std::string(texts::step_sound)); }
  void set_message_line(const std::string& text) override { message_line = text; }
  void repaint_message_line() override {}
  void draw_board() override { ++draws; }
  void hide_move_markers() override { markers_visible = false; }
  void show_move_markers() override { markers_visible = true; }
  void set_clock_timer_enabled(bool enabled) override { clock_timer_enabled = enabled; }
  void set_progress_max(int value) override { progress_max = value; }
  // Every value is kept, so a test can check the whole progress sequence.
  void set_progress_value(int value) override { progress_values.push_back(value); }
  void add_computer_time(double seconds) override { computer_time += seconds; }
  double time_of_day() override { return clock(); }
};

struct ShownTurn {
  std::unique_ptr<BoardState> s;
  SearchState ss;
  RecordingTurnView view;
  TurnResult result;

  ShownTurn(const Diagram& rows, int ply, std::int16_t depth) : s(test::game_at(rows, ply)) {
    // The depth number is cast straight into the level.
    ss.level = static_cast<Level>(depth);
  }
  void run() {
    result = show_computer_turn(*s, ss, view, [](BoardState& b, SearchState& search,
                                                 const TurnProgressCallback& progress) {
      return computer_move(b, search, progress);
    });
  }
  void clock_readings(std::vector<double> readings) {
    // Each `time_of_day` call returns the next reading in order.
    view.clock = [readings = std::move(readings), i = std::size_t{0}]() mutable { return readings[i++]; };
  }
};

// Kings and pawns only, for a turn with no check, mate or fallback.
constexpr Diagram quiet = {"....k...", "pppp....", "........", "........", "........", "........", "PPPP....",
                           "....K..."};

TEST(ThinkingTime, RoundsHalfToEven) {
  // Only exact halves go to the even neighbour (0.5 to 0, 2.5 to 2, 3.5 to 4); 2.51 and 7.49 round
  // normally.
  const std::pair<double, double> cases[] = {{0, 0},   {0.4, 0}, {0.5, 0}, {1.5, 2},  {2.5, 2},
                                             {3.5, 4}, {2.51, 3}, {7.49, 7}, {12.5, 12}};
  for (const auto& [seconds, whole] : cases) EXPECT_EQ(round_half_even(seconds), whole) << seconds;
}

TEST(ShownTurn, AddsTheRoundedThinkingTimeAcrossMidnight) {
  struct Case {
    double start, end, added;
  };
  // The third case crosses midnight: 86399 to 1.5 is 2.5 seconds over the day's wrap, rounded
  // half-even to 2. The last case takes 0.4 seconds and adds nothing.
  const Case cases[] = {{100, 102.5, 2}, {100, 103.5, 4}, {86399.0, 1.5, 2}, {86000, 86000.4, 0}};
  for (const auto& c : cases) {
    ShownTurn t(quiet, 21, 1);
    t.clock_readings({c.start, c.end});
    // Starting from 7 shows that the time is added, not set.
    t.view.computer_time = 7;
    t.run();
    EXPECT_EQ(t.view.computer_time, 7 + c.added) << c.start << " to " << c.end;
  }
}

TEST(ShownTurn, PlaysAMoveWithControlsInOrder) {
  ShownTurn t(quiet, 21, 1);
  t.run();
  EXPECT_EQ(t.view.events, (Events{"announce6", "sound:adim.wav"}));
  EXPECT_EQ(t.view.message_line, "Sıra Sizde");
  EXPECT_TRUE(t.result.played);
  EXPECT_TRUE(t.view.clock_timer_enabled);
  EXPECT_TRUE(t.view.markers_visible);
  EXPECT_EQ(t.view.draws, 1);
  // Progress: 0 at the start, each candidate's number, 0 at the end.
  ASSERT_EQ(t.view.progress_max, t.ss.root_count);
  std::vector<int> expected = {0};
  for (int i = 1; i <= t.ss.root_count; ++i) expected.push_back(i);
  expected.push_back(0);
  EXPECT_EQ(t.view.progress_values, expected);
}

// Back-rank mate in one: the check sound comes before "Kral!", and the mate
// after both.
TEST(ShownTurn, CheckThenMate) {
  ShownTurn t({"r......k", "........", "........", "........", "........", "........", ".....PPP", "......K."}, 21,
              1);
  t.run();
  EXPECT_EQ(at(t.s->main_board, "a1"), piece::comp_rook);
  EXPECT_EQ(t.view.events,
            (Events{"announce6", "sound:adim.wav", "sound:sah.wav", "announce1", "sound:bkazandi.wav"}));
  EXPECT_EQ(t.view.message_line, "Şah-Mat Bilgisayar Kazandı.");
  // The mate leaves the game in state 9.
  EXPECT_EQ(t.s->game_state, 9);
}

// Kb8 keeps the king only for 2 plies: the fallback's start and step sound
// show twice, and only the 2-ply search's time counts.
TEST(ShownTurn, FallbackShowsTwiceAndCountsTheLastSearch) {
  ShownTurn t({"k.......", "........", ".K......", "........", "........", "........", "........", ".......Q"}, 41,
              2);
  // Readings 10, 20 and 23.5: only the second search, from 20 to 23.5, counts; its 3.5 seconds
  // round half-even to 4.
  t.clock_readings({10.0, 20.0, 23.5});
  t.run();
  EXPECT_TRUE(t.result.fallback);
  EXPECT_EQ(t.view.computer_time, 4);
  EXPECT_EQ(t.view.events, (Events{"announce6", "sound:adim.wav", "announce6", "sound:adim.wav"}));
  EXPECT_TRUE(t.view.clock_timer_enabled);
}

// Every move loses the king at once: two searches, then the user's win,
// with the clock stopped and the user's winning move framed.
TEST(ShownTurn, UserWinsWhenNothingKeepsTheKing) {
  // Levels 1 and 2 end the same way, with the first search, the fallback search, then the user's
  // win.
  for (std::int16_t depth : {1, 2}) {
    ShownTurn t({".......k", "......Q.", ".....K..", "........", "........", "........", "........", "........"},
                41, depth);
    // The last search runs from 20 to 22.5, so 2.5 seconds round to 2.
    t.clock_readings({10.0, 20.0, 22.5});
    t.run();
    EXPECT_EQ(t.view.events, (Events{"announce6", "sound:adim.wav", "announce6", "sound:adim.wav", "announce5",
                                     "sound:tkazandi.wav"}));
    // The user's win stops the clock.
    EXPECT_FALSE(t.view.clock_timer_enabled);
    EXPECT_TRUE(t.view.markers_visible);
    EXPECT_EQ(t.view.draws, 1);
    EXPECT_EQ(t.view.computer_time, 2);
  }
}

// At level 0 one search shows the loss, and the user's win follows with no fallback.
TEST(ShownTurn, TwoPlySearchDeclaresTheWinAtOnce) {
  ShownTurn t({".......k", "......Q.", ".....K..", "........", "........", "........", "........", "........"}, 41,
              0);
  t.run();
  EXPECT_EQ(t.view.events, (Events{"announce6", "sound:adim.wav", "announce5", "sound:tkazandi.wav"}));
}

}  // namespace
}  // namespace zelvo
