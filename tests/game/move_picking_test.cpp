// SPDX-License-Identifier: GPL-3.0-or-later
// Moving without a drag: typed moves read against a position, and clicks,
// keys and typed text played through the game, which must end exactly as a
// drag does.

#include "game/move_picking.h"
#include "game/typed_move.h"
#include "game_fixture.h"
#include "rules/notation.h"

namespace zelvo::testing {
namespace {

using R = TypedMove::Result;
using Events = std::vector<std::string>;

BoardState state_with(const BoardArray& position) {
  BoardState s;
  init_position(s);
  s.main_board = position;
  s.board_history[0] = position;
  s.user_castle = {no, yes, yes};
  s.comp_castle = {no, no, no};
  return s;
}

class TypedMoveTest : public GameTest {};

TEST_F(TypedMoveTest, ReadAgainstThePosition) {
  BoardState start;
  init_position(start);
  start.user_castle = {no, yes, yes};
  start.comp_castle = {no, yes, yes};
  // Knights on c3 and g5 both reach e4; rooks and king ready to castle both
  // ways; a pawn on b7 that promotes straight on or by taking the rook on a8.
  const BoardState middle = state_with(position({{"e1", piece::user_king}, {"a1", piece::user_rook},
                                                           {"h1", piece::user_rook}, {"c3", piece::user_knight},
                                                           {"g5", piece::user_knight}, {"b7", piece::user_pawn},
                                                           {"a8", piece::comp_rook}, {"h6", piece::comp_king}}));
  struct Case {
    const BoardState* s;
    const char* text;
    R result;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      // Coordinates, in the forms people write them.
      {&start, "e2e4", R::ok, "e2", "e4"},
      {&start, "e2-e4", R::ok, "e2", "e4"},
      {&start, "E2-E4", R::ok, "e2", "e4"},
      {&start, " g1f3 ", R::ok, "g1", "f3"},
      {&start, "e2e5", R::illegal, "", ""},
      {&start, "e7e5", R::illegal, "", ""},  // the computer's pawn
      // The Turkish notation.
      {&start, "e4", R::ok, "e2", "e4"},
      {&start, "Af3", R::ok, "g1", "f3"},
      {&start, "Ac3+", R::ok, "b1", "c3"},
      {&start, "e5", R::illegal, "", ""},
      {&start, "Kf3", R::illegal, "", ""},  // K is the rook
      {&start, "Nf3", R::english_letters, "", ""},
      {&start, "Qh5", R::english_letters, "", ""},
      {&start, "xyz", R::unreadable, "", ""},
      {&start, "A", R::unreadable, "", ""},
      {&start, "O-O", R::illegal, "", ""},
      // Two pieces that can go to one square.
      {&middle, "Ae4", R::ambiguous, "", ""},
      {&middle, "A3e4", R::ok, "c3", "e4"},
      {&middle, "Ace4", R::ok, "c3", "e4"},
      {&middle, "Agxe4", R::ok, "g5", "e4"},
      {&middle, "c3e4", R::ok, "c3", "e4"},
      {&middle, "C3E4", R::ok, "c3", "e4"},
      {&middle, "Kd1", R::ok, "a1", "d1"},  // the h1 rook is blocked by the king
      // Castling, in every spelling, and as a king's move.
      {&middle, "O-O", R::ok, "e1", "g1"},
      {&middle, "0-0-0", R::ok, "e1", "c1"},
      {&middle, "Şg1", R::ok, "e1", "g1"},
      {&middle, "e1g1", R::ok, "e1", "g1"},
      // Promotion: to a queen only, as the game promotes.
      {&middle, "b8", R::ok, "b7", "b8"},
      {&middle, "b8=V", R::ok, "b7", "b8"},
      {&middle, "b7b8v", R::ok, "b7", "b8"},
      {&middle, "bxa8=V#", R::ok, "b7", "a8"},
      {&middle, "b8=A", R::illegal, "", ""},
      {&middle, "b8=Q", R::english_letters, "", ""},
      {&middle, "b7b8q", R::english_letters, "", ""},
      {&middle, "Ae4=V", R::unreadable, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedMove move = read_typed_move(*c.s, c.text, false);
    EXPECT_EQ(move.result, c.result);
    if (c.result == R::ok) {
      EXPECT_EQ(move.from, sq(c.from));
      EXPECT_EQ(move.to, sq(c.to));
    }
  }
  // Reading never touches the live position.
  BoardState copy;
  init_position(copy);
  EXPECT_EQ(start.main_board, copy.main_board);

  // In set-up mode coordinates go through without the rule, as a drag does.
  const TypedMove free = read_typed_move(start, "d8e4", true);
  EXPECT_EQ(free.result, R::ok);
  EXPECT_EQ(free.from, sq("d8"));

  EXPECT_EQ(typed_move_refusal(read_typed_move(start, "e2e5", false), "e2e5"), "Kural dışı: e2e5");
  EXPECT_EQ(typed_move_refusal(read_typed_move(middle, "Ae4", false), "Ae4"), "Belirsiz: Ae4");
}

// Whatever the move list writes for a move of the user reads back as that
// move: every drag the rule takes, in the start position and one with
// castling, promotion and two knights for one square.
TEST_F(TypedMoveTest, TheMoveListsNotationReadsBack) {
  BoardState start;
  init_position(start);
  start.user_castle = {no, yes, yes};
  const BoardState middle = state_with(position({{"e1", piece::user_king}, {"a1", piece::user_rook},
                                                 {"h1", piece::user_rook}, {"c3", piece::user_knight},
                                                 {"g5", piece::user_knight}, {"b7", piece::user_pawn},
                                                 {"a8", piece::comp_rook}, {"h6", piece::comp_king}}));
  MoveContext context;
  context.mover = Side::user;
  context.castling.user_king_side = context.castling.user_queen_side = true;
  auto after = std::make_unique<BoardState>();
  for (const BoardState* s : {static_cast<const BoardState*>(&start), &middle}) {
    int moves = 0;
    for (int from = 0; from < 64; ++from) {
      if (piece_at(*s, from) >= 0) continue;
      for (int to = 0; to < 64; ++to) {
        *after = *s;
        if (from == to || apply_user_move_rule(*after, from, to, false) == MoveVerdict::refused) continue;
        const auto written = move_notation(s->main_board, after->main_board, context, PieceLetters::turkish);
        ASSERT_TRUE(written) << from << "-" << to;
        SCOPED_TRACE(*written);
        const TypedMove read = read_typed_move(*s, *written, false);
        EXPECT_EQ(read.result, R::ok);
        EXPECT_EQ(read.from, from);
        EXPECT_EQ(read.to, to);
        ++moves;
      }
    }
    EXPECT_GT(moves, 19);
  }
}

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
