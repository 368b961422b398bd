// SPDX-License-Identifier: GPL-3.0-or-later
// What is drawn over the board: the frames of the moves that led to the
// position on view, the targets of the piece in hand, the check and the
// cursor square.

#include <set>
#include <string>

#include "game_fixture.h"

namespace zelvo::testing {
namespace {

class BoardHintsTest : public GameTest {
 protected:
  // "e2-e4" for a shown frame pair, "" for none.
  std::string frames(const Marker& from, const Marker& to) const {
    EXPECT_EQ(from.visible, to.visible);
    if (!from.visible) return "";
    auto name = [](int i) { return std::string{char('a' + index_col(i) - 1), char('0' + index_row(i))}; };
    return name(from.square) + "-" + name(to.square);
  }
  std::string user_frames() const {
    return frames(game->view_model().user_from_marker, game->view_model().user_to_marker);
  }
  std::string computer_frames() const {
    return frames(game->view_model().computer_from_marker, game->view_model().computer_to_marker);
  }
  // The marked squares: "f3", or "xd5" for a ring.
  std::set<std::string> marks() const {
    std::set<std::string> out;
    const auto& marks = game->view_model().target_marks;
    for (int i = 0; i < 64; ++i) {
      const TargetMark m = marks[static_cast<std::size_t>(i)];
      if (m == TargetMark::none) continue;
      out.insert((m == TargetMark::capture ? "x" : "") +
                 std::string{char('a' + index_col(i) - 1), char('0' + index_row(i))});
    }
    return out;
  }
};

TEST_F(BoardHintsTest, FramesFollowTheMovesAtOnceAndTheHistoryOnView) {
  start();
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  exchange("g1", "f3", {{sq("b8"), sq("c6")}});
  // No tick of the move list has run: the frames came with the moves.
  EXPECT_EQ(user_frames(), "g1-f3");
  EXPECT_EQ(computer_frames(), "b8-c6");

  const struct {
    int ply;
    const char *user, *computer;
  } steps[] = {
      {3, "g1-f3", "e7-e5"}, {2, "e2-e4", "e7-e5"}, {1, "e2-e4", ""}, {0, "", ""}, {2, "e2-e4", "e7-e5"},
      {4, "g1-f3", "b8-c6"},
  };
  for (const auto& s : steps) {
    game->show_ply(s.ply);
    EXPECT_EQ(user_frames(), s.user) << "ply " << s.ply;
    EXPECT_EQ(computer_frames(), s.computer) << "ply " << s.ply;
  }
  // The keys step the same way; the last ply brings the game's frames back.
  game->step_back();
  EXPECT_EQ(computer_frames(), "e7-e5");
  game->step_forward();
  EXPECT_EQ(computer_frames(), "b8-c6");

  // A move played from an earlier ply frames the new moves.
  game->show_ply(2);
  exchange("d2", "d4", {{sq("e5"), sq("d4")}});
  EXPECT_EQ(user_frames(), "d2-d4");
  EXPECT_EQ(computer_frames(), "e5-d4");
}

TEST_F(BoardHintsTest, FramesStayOffAfterANewGame) {
  start();
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  game->start_new_game();
  EXPECT_EQ(user_frames(), "");
  EXPECT_EQ(computer_frames(), "");
}

TEST_F(BoardHintsTest, TargetsOfThePiecePressedOrPicked) {
  start();
  using Marks = std::set<std::string>;
  game->press_square(sq("g1"));
  EXPECT_EQ(marks(), (Marks{"f3", "h3"}));
  game->drop_dragged(sq("g1"), sq("g3"));  // refused: the marks go with the drag
  EXPECT_EQ(marks(), Marks{});

  game->press_square(sq("g1"));
  game->drag_cancelled();
  EXPECT_EQ(marks(), Marks{});

  game->press_square(sq("e7"));  // the computer's piece
  EXPECT_EQ(marks(), Marks{});
  game->drag_cancelled();

  // Picked with a click or the keys, until the pick is let go.
  game->click_square(sq("b1"));
  EXPECT_EQ(marks(), (Marks{"a3", "c3"}));
  game->cancel_pick();
  EXPECT_EQ(marks(), Marks{});

  // A capture is a ring.
  exchange("e2", "e4", {{sq("d7"), sq("d5")}});
  game->click_square(sq("e4"));
  EXPECT_EQ(marks(), (Marks{"e5", "xd5"}));
  game->cancel_pick();

  // Switched off, and in set-up mode, nothing is promised.
  game->toggle_legal_targets();
  EXPECT_FALSE(game->settings().legal_targets_on);
  game->press_square(sq("g1"));
  EXPECT_EQ(marks(), Marks{});
  game->drag_cancelled();
  game->toggle_legal_targets();
  game->toggle_setup_mode();
  game->press_square(sq("g1"));
  EXPECT_EQ(marks(), Marks{});
}

TEST_F(BoardHintsTest, TheKingGlowsWhileInCheck) {
  start();
  EXPECT_EQ(game->view_model().check_square, -1);
  exchange("f2", "f3", {{sq("e7"), sq("e5")}});
  exchange("g2", "g4", {{sq("d8"), sq("h4")}});
  EXPECT_EQ(game->view_model().check_square, sq("e1"));
  game->step_back();  // the position before the check
  EXPECT_EQ(game->view_model().check_square, -1);
}

TEST_F(BoardHintsTest, TheCursorShowsWhileTheKeyboardIsUsed) {
  start();
  const auto shown = [&] { return game->view_model().cursor_shown; };
  EXPECT_FALSE(shown());
  const struct {
    const char* what;
    std::function<void()> input;
    bool expected;
  } inputs[] = {
      {"an arrow", [&] { game->move_cursor(CursorStep::up); }, true},
      {"a press", [&] { game->press_square(sq("e2")); }, false},
      {"Space", [&] { game->pick_at_cursor(); }, true},
      {"a click", [&] { game->click_square(sq("e2")); }, false},
      {"typing", [&] { game->type_move_text("e"); }, true},
      {"a drop", [&] { game->drop_dragged(sq("e2"), sq("e3")); }, false},
  };
  for (const auto& i : inputs) {
    i.input();
    EXPECT_EQ(shown(), i.expected) << i.what;
  }
}

}  // namespace
}  // namespace zelvo::testing
