// SPDX-License-Identifier: GPL-3.0-or-later
// Moving without a drag: clicks, keys and typed text played through the
// game, which must end exactly as a drag does.

#include "game/move_picking.h"
#include "game_fixture.h"

namespace zelvo::testing {
namespace {

using Events = std::vector<std::string>;

// The ways of playing e2-e4 without a drag, each from a fresh start.
struct Way {
  const char* name;
  std::function<void(Game&)> play;
};

class PickingTest : public GameTest {
 protected:
  // Plays e2-e4 one way against the answer e7-e5; returns the events and
  // the window data the game ended with.
  std::pair<Events, WindowData> play(const std::function<void(Game&)>& how) {
    TearDown();
    SetUp();
    start();
    computer.turns.push_back({{sq("e7"), sq("e5")}});
    how(*game);
    return {take_events(), game->window};
  }
};

TEST_F(PickingTest, EveryWayEndsAsADrag) {
  const auto [drag_events, drag_window] = play([](Game& g) {
    g.mouse_move(sq("e2"));
    drop_dragged(g, sq("e4"));
  });
  ASSERT_EQ(drag_window.lbl_playno, "2");
  EXPECT_EQ(drag_window.spoken, "Bilgisayar Piyon e7-e5 oynadı. Sıra sizde.");

  auto type = [](const char* text) {
    return [text](Game& g) {
      type_move_text(g, text);
      confirm_typed_move(g);
    };
  };
  const Way ways[] = {
      {"clicks", [](Game& g) {
         click_square(g, sq("e2"));
         click_square(g, sq("e4"));
       }},
      {"keys", [](Game& g) {
         // The cursor starts on e2.
         pick_at_cursor(g);
         move_cursor(g, CursorStep::up);
         move_cursor(g, CursorStep::up);
         pick_at_cursor(g);
       }},
      {"coordinates", type("e2e4")},
      {"notation", type("e4")},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const auto [events, window] = play(way.play);
    EXPECT_EQ(events, drag_events);
    EXPECT_EQ(window.List1, drag_window.List1);
    EXPECT_EQ(window.Label1, "E2-E4");
    EXPECT_EQ(window.lbl_playno, "2");
    EXPECT_EQ(window.txt_anoun, drag_window.txt_anoun);
    EXPECT_EQ(window.spoken, drag_window.spoken);
    EXPECT_EQ(window.selected, -1);
    EXPECT_EQ(window.cursor, sq("e4"));
  }
}

TEST_F(PickingTest, ClicksPickLetGoAndRefuse) {
  start();
  WindowData& w = game->window;
  // Nothing to pick on an empty square or a computer piece.
  click_square(*game, sq("e4"));
  click_square(*game, sq("e7"));
  EXPECT_EQ(w.selected, -1);
  EXPECT_EQ(w.spoken, "e7, Siyah Piyon. Burada taşınız yok.");

  click_square(*game, sq("e2"));
  EXPECT_EQ(w.selected, sq("e2"));
  EXPECT_EQ(w.spoken, "e2, Beyaz Piyon seçildi.");
  // Another own piece takes over the pick; the picked one again lets go.
  click_square(*game, sq("g1"));
  EXPECT_EQ(w.selected, sq("g1"));
  click_square(*game, sq("g1"));
  EXPECT_EQ(w.selected, -1);
  click_square(*game, sq("g1"));
  cancel_pick(*game);
  EXPECT_EQ(w.selected, -1);
  EXPECT_TRUE(take_events().empty());  // picking alone makes no sound

  // A refused move: the step sound of the drop, nothing played.
  click_square(*game, sq("e2"));
  click_square(*game, sq("e5"));
  EXPECT_EQ(ply(), 0);
  EXPECT_EQ(w.selected, -1);
  EXPECT_EQ(w.spoken, "e2-e5 oynanmadı.");
  EXPECT_EQ(take_events(), (Events{"sound:adim.wav"}));

  // A pick does not outlive its piece: after a new game the square is empty
  // and the next click starts a new move.
  computer.turns.push_back({{sq("e7"), sq("e5")}});
  click_square(*game, sq("d2"));
  click_square(*game, sq("d4"));
  click_square(*game, sq("d4"));
  game->new_game_click();
  click_square(*game, sq("e2"));
  EXPECT_EQ(w.selected, sq("e2"));
}

TEST_F(PickingTest, SetUpModePicksAnySquare) {
  start();
  game->setup_board_click();
  click_square(*game, sq("d8"));
  click_square(*game, sq("e4"));
  EXPECT_EQ(at("e4"), piece::comp_queen);
  EXPECT_EQ(at("d8"), piece::empty);
  EXPECT_EQ(ply(), 0);
  EXPECT_EQ(game->window.spoken, "d8-e4 taşındı.");
  // An empty square dragged onto a piece removes it; so does a pick.
  click_square(*game, sq("d8"));
  click_square(*game, sq("e4"));
  EXPECT_EQ(at("e4"), piece::empty);
  // Typed coordinates go through without the rule too.
  type_move_text(*game, "a1a5");
  confirm_typed_move(*game);
  EXPECT_EQ(at("a5"), piece::user_rook);
}

TEST_F(PickingTest, CursorStepsStopAtTheEdges) {
  start();
  struct Case {
    const char* from;
    CursorStep step;
    const char* to;
  };
  const Case cases[] = {
      {"e2", CursorStep::left, "d2"},      {"e2", CursorStep::right, "f2"},   {"e2", CursorStep::up, "e3"},
      {"e2", CursorStep::down, "e1"},      {"e2", CursorStep::row_start, "a2"}, {"e2", CursorStep::row_end, "h2"},
      {"e2", CursorStep::top, "e8"},       {"e2", CursorStep::bottom, "e1"},  {"a8", CursorStep::left, "a8"},
      {"a8", CursorStep::up, "a8"},        {"h1", CursorStep::right, "h1"},   {"h1", CursorStep::down, "h1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    game->window.cursor = sq(c.from);
    move_cursor(*game, c.step);
    EXPECT_EQ(game->window.cursor, sq(c.to));
  }
}

TEST_F(PickingTest, TypedTextIsShownAndARefusalPlaysNothing) {
  start();
  WindowData& w = game->window;
  type_move_text(*game, "Ş");
  EXPECT_EQ(message_line_text(w), "Hamle: Ş");
  erase_typed_char(*game);  // the whole two-byte letter
  EXPECT_EQ(w.typed_move, "");
  type_move_text(*game, "e2e5");
  confirm_typed_move(*game);
  EXPECT_EQ(message_line_text(w), "Kural dışı: e2e5");
  EXPECT_EQ(w.spoken, "Kural dışı: e2e5");
  EXPECT_EQ(ply(), 0);
  EXPECT_TRUE(take_events().empty());
  // Escape drops the note, and the game's own message shows again.
  cancel_pick(*game);
  EXPECT_EQ(message_line_text(w), w.txt_anoun);
}

TEST_F(PickingTest, TheAnswerIsSaidInWords) {
  start();
  computer.turns.push_back({{sq("d7"), sq("d5")}});
  computer.turns.push_back({{sq("d8"), sq("d5")}});
  type_move_text(*game, "e4");
  confirm_typed_move(*game);
  EXPECT_EQ(game->window.spoken, "Bilgisayar Piyon d7-d5 oynadı. Sıra sizde.");
  type_move_text(*game, "exd5");
  confirm_typed_move(*game);
  EXPECT_EQ(game->window.spoken, "Bilgisayar Vezir d8-d5 oynadı, piyonu aldı. Sıra sizde.");
}

TEST_F(PickingTest, TheEndOfTheGameIsSaid) {
  start();
  computer.turns.push_back({});  // the computer finds nothing: the user wins
  click_square(*game, sq("e2"));
  click_square(*game, sq("e4"));
  EXPECT_EQ(game->window.spoken, std::string(texts::announcements[5]));
}

TEST(SquareSpeech, NamesSquareAndPiece) {
  BoardState s;
  init_position(s);
  EXPECT_EQ(square_speech(s, 52), "e2, Beyaz Piyon");
  EXPECT_EQ(square_speech(s, 36), "e4, boş");
  EXPECT_EQ(square_speech(s, 4), "e8, Siyah Şah");
}

}  // namespace
}  // namespace zelvo::testing
