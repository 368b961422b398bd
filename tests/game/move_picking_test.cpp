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
  std::pair<Events, ViewModel> play(const std::function<void(Game&)>& how) {
    TearDown();
    SetUp();
    start();
    computer.turns.push_back({{sq("e7"), sq("e5")}});
    how(*game);
    return {take_events(), game->view_model()};
  }
};

TEST_F(PickingTest, EveryWayEndsAsADrag) {
  const auto [drag_events, drag_window] = play([](Game& g) {
    g.drop_dragged(sq("e2"), sq("e4"));
  });
  ASSERT_EQ(drag_window.ply_counter, 2);
  EXPECT_EQ(drag_window.spoken, "Bilgisayar Piyon e7-e5 oynadı. Sıra sizde.");

  auto type = [](const char* text) {
    return [text](Game& g) {
      g.type_move_text(text);
      g.confirm_typed_move();
    };
  };
  const Way ways[] = {
      {"clicks", [](Game& g) {
         g.click_square(sq("e2"));
         g.click_square(sq("e4"));
       }},
      {"keys", [](Game& g) {
         // The cursor starts on e2.
         g.pick_at_cursor();
         g.move_cursor(CursorStep::up);
         g.move_cursor(CursorStep::up);
         g.pick_at_cursor();
       }},
      {"coordinates", type("e2e4")},
      {"notation", type("e4")},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const auto [events, window] = play(way.play);
    EXPECT_EQ(events, drag_events);
    EXPECT_EQ(window.messages, drag_window.messages);
    EXPECT_EQ(window.last_drop, "E2-E4");
    EXPECT_EQ(window.ply_counter, 2);
    EXPECT_EQ(window.status_text, drag_window.status_text);
    EXPECT_EQ(window.spoken, drag_window.spoken);
    EXPECT_EQ(window.selected, -1);
    EXPECT_EQ(window.cursor, sq("e4"));
  }
}

TEST_F(PickingTest, ClicksPickLetGoAndRefuse) {
  start();
  const ViewModel& w = game->view_model();
  // Nothing to pick on an empty square or a computer piece.
  game->click_square(sq("e4"));
  game->click_square(sq("e7"));
  EXPECT_EQ(w.selected, -1);
  EXPECT_EQ(w.spoken, "e7, Siyah Piyon. Burada taşınız yok.");

  game->click_square(sq("e2"));
  EXPECT_EQ(w.selected, sq("e2"));
  EXPECT_EQ(w.spoken, "e2, Beyaz Piyon seçildi.");
  // Another own piece takes over the pick; the picked one again lets go.
  game->click_square(sq("g1"));
  EXPECT_EQ(w.selected, sq("g1"));
  game->click_square(sq("g1"));
  EXPECT_EQ(w.selected, -1);
  game->click_square(sq("g1"));
  game->cancel_pick();
  EXPECT_EQ(w.selected, -1);
  EXPECT_TRUE(take_events().empty());  // picking alone makes no sound

  // A refused move: the step sound of the drop, nothing played.
  game->click_square(sq("e2"));
  game->click_square(sq("e5"));
  EXPECT_EQ(ply(), 0);
  EXPECT_EQ(w.selected, -1);
  EXPECT_EQ(w.spoken, "e2-e5 oynanmadı. Piyonunuz böyle hareket edemez.");
  EXPECT_EQ(message_line_text(w), "Kural dışı hareket ettiniz. Piyonunuz böyle hareket edemez.");
  EXPECT_EQ(take_events(), (Events{"sound:adim.wav"}));

  // A pick does not outlive its piece: after a new game the square is empty
  // and the next click starts a new move.
  computer.turns.push_back({{sq("e7"), sq("e5")}});
  game->click_square(sq("d2"));
  game->click_square(sq("d4"));
  game->click_square(sq("d4"));
  game->start_new_game();
  game->click_square(sq("e2"));
  EXPECT_EQ(w.selected, sq("e2"));
}

TEST_F(PickingTest, SetUpModePicksAnySquare) {
  start();
  game->toggle_setup_mode();
  game->click_square(sq("d8"));
  game->click_square(sq("e4"));
  EXPECT_EQ(at("e4"), piece::comp_queen);
  EXPECT_EQ(at("d8"), piece::empty);
  EXPECT_EQ(ply(), 0);
  EXPECT_EQ(game->view_model().spoken, "d8-e4 taşındı.");
  // An empty square dragged onto a piece removes it; so does a pick.
  game->click_square(sq("d8"));
  game->click_square(sq("e4"));
  EXPECT_EQ(at("e4"), piece::empty);
  // Typed coordinates go through without the rule too.
  game->type_move_text("a1a5");
  game->confirm_typed_move();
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
    game->place_cursor(sq(c.from));
    game->move_cursor(c.step);
    EXPECT_EQ(game->view_model().cursor, sq(c.to));
  }
}

TEST_F(PickingTest, TypedTextIsShownAndARefusalPlaysNothing) {
  start();
  const ViewModel& w = game->view_model();
  game->type_move_text("Ş");
  EXPECT_EQ(message_line_text(w), "Hamle: Ş");
  game->erase_typed_char();  // the whole two-byte letter
  EXPECT_EQ(w.typed_move, "");
  game->type_move_text("e2e5");
  game->confirm_typed_move();
  EXPECT_EQ(message_line_text(w), "Kural dışı: e2e5. Piyonunuz böyle hareket edemez.");
  EXPECT_EQ(w.spoken, "Kural dışı: e2e5. Piyonunuz böyle hareket edemez.");
  EXPECT_EQ(ply(), 0);
  EXPECT_TRUE(take_events().empty());
  // Escape drops the note, and the game's own message shows again.
  game->cancel_pick();
  EXPECT_EQ(message_line_text(w), w.status_text);
}

TEST_F(PickingTest, TheAnswerIsSaidInWords) {
  start();
  computer.turns.push_back({{sq("d7"), sq("d5")}});
  computer.turns.push_back({{sq("d8"), sq("d5")}});
  game->type_move_text("e4");
  game->confirm_typed_move();
  EXPECT_EQ(game->view_model().spoken, "Bilgisayar Piyon d7-d5 oynadı. Sıra sizde.");
  game->type_move_text("exd5");
  game->confirm_typed_move();
  EXPECT_EQ(game->view_model().spoken, "Bilgisayar Vezir d8-d5 oynadı, piyonu aldı. Sıra sizde.");
}

TEST_F(PickingTest, TheEndOfTheGameIsSaid) {
  start();
  computer.turns.push_back({});  // the computer finds nothing: the user wins
  game->click_square(sq("e2"));
  game->click_square(sq("e4"));
  EXPECT_EQ(game->view_model().spoken, std::string(texts::announcements[5]));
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
