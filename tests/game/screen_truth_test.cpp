// SPDX-License-Identifier: GPL-3.0-or-later
// What the window is told after each thing a player does is the truth about
// the game on the board: the status box's latest event, the user's own win
// (frames, box, move list, counter, FEN), the question before a paste
// replaces a game, the clock of the game on the board, and a finished game
// that offers no more moves.

#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "game/move_picking.h"

namespace zelvo::testing {
namespace {

const std::string mate_in_one = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1";

class ScreenTruth : public GameTest {
 protected:
  // The real engine behind the game, as the window has it.
  void start_with_engine() {
    game->start_up();
    game->window_activated();
    events.clear();
  }
  const ViewModel& view() const { return game->view_model(); }
  std::string box() const { return message_line_text(view(), game->words()); }
};

// A refused typed move's note gives way to the next thing the box says,
// whatever the player does next.
TEST_F(ScreenTruth, ARefusedTypedMoveGivesWayToTheNextEvent) {
  struct Case {
    const char* name;
    std::function<void(Game&)> next;
  };
  const Case cases[] = {
      {"a hint", [](Game& g) { g.ask_hint(); }},
      {"a step back", [](Game& g) { g.step_back(); }},
      {"a pasted position in check", [](Game& g) { g.paste_game_text("4k3/8/8/8/8/8/8/r3K3 w - - 0 1"); }},
      {"a new game", [](Game& g) { g.start_new_game(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    start();
    exchange("e2", "e4", {{sq("e7"), sq("e5")}});
    game->type_move_text("e6");
    game->confirm_typed_move();
    const std::string note = view().typed_note;
    ASSERT_FALSE(note.empty());
    ASSERT_EQ(box(), note);
    c.next(*game);
    EXPECT_TRUE(view().typed_note.empty());
    EXPECT_NE(box(), note);
    EXPECT_EQ(box().find(note), std::string::npos);
    TearDown();
  }
  SetUp();
}

// 1. Ra8#: the computer's turn finds nothing and the user has won.
TEST_F(ScreenTruth, TheUsersWinIsShownAsItHappened) {
  start_with_engine();
  game->paste_game_text(mate_in_one);
  game->toggle_move_list();
  events.clear();
  std::vector<std::string> box_painted;
  platform.on_message_line_changed = [&] { box_painted.push_back(view().status_text); };

  const MoveOutcome outcome = drag(sq("a1"), sq("a8"));

  EXPECT_EQ(outcome.verdict, MoveOutcome::Verdict::played);
  EXPECT_EQ(outcome.end, GameEnd::user_won);
  EXPECT_FALSE(outcome.computer_move.has_value());
  EXPECT_TRUE(game->finished());
  // The box goes straight to the win; the list and the events keep their order.
  for (const std::string& text : box_painted) EXPECT_NE(text, "Düşünüyor...");
  EXPECT_EQ(view().status_text, "Kazandınız Düşman Kralı Yendiniz.");
  EXPECT_EQ(events, (std::vector<std::string>{"sound:adim.wav", "announce6", "sound:adim.wav", "announce6",
                                              "sound:adim.wav", "announce5", "sound:tkazandi.wav"}));
  // The gold frames stay on the mating move; the computer has none.
  EXPECT_TRUE(view().user_from_marker.visible);
  EXPECT_EQ(view().user_from_marker.square, sq("a1"));
  EXPECT_TRUE(view().user_to_marker.visible);
  EXPECT_EQ(view().user_to_marker.square, sq("a8"));
  EXPECT_FALSE(view().computer_from_marker.visible);
  // One ply was played; the computer's empty answer is no ply.
  EXPECT_EQ(view().ply_counter, 1);
  // The list ends with the mating move and the result.
  ASSERT_FALSE(view().move_sheet.rows.empty());
  const MoveSheetRow& last = view().move_sheet.rows.back();
  EXPECT_EQ(last.white, "Ka8#");
  EXPECT_EQ(last.black, "1-0");
  for (const MoveSheetRow& row : view().move_sheet.rows) EXPECT_NE(row.black, "—");
  // Black is to move, and mated.
  EXPECT_EQ(game->fen_for_copy(), "R5k1/5ppp/8/8/8/8/8/6K1 b - - 1 1");
  // A finished game's clock stands still.
  EXPECT_FALSE(view().clock_running);
}

// F9 after the end: the result stays in the box and nothing is offered.
TEST_F(ScreenTruth, AfterTheEndTheHintOffersNothing) {
  start_with_engine();
  game->paste_game_text(mate_in_one);
  drag(sq("a1"), sq("a8"));
  ASSERT_TRUE(game->finished());
  game->ask_hint();
  EXPECT_EQ(view().status_text, "Kazandınız Düşman Kralı Yendiniz.");
  EXPECT_FALSE(view().coach.hint_running);
  EXPECT_EQ(view().coach.hint_square, -1);
  // Stepped back from the end, the game goes on and the hint is there.
  game->step_back();
  EXPECT_FALSE(game->finished());
  EXPECT_TRUE(view().clock_running);
  game->ask_hint();
  EXPECT_NE(view().status_text, "Kazandınız Düşman Kralı Yendiniz.");
}

// A finished game is the computer's win, the user's win, or a full history;
// the position stepped back to from any of them is not finished.
TEST_F(ScreenTruth, WhenAGameIsFinished) {
  start();
  EXPECT_EQ(game->game_end(), GameEnd::none);
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  exchange("d2", "d4", {});
  EXPECT_EQ(game->game_end(), GameEnd::user_won);
  game->step_back();
  EXPECT_EQ(game->game_end(), GameEnd::none);

  // The last two layers differ, so the last ply is a move, not an empty one.
  BoardArray moved = game->position().board_history[0];
  move_piece(moved, 5, 2, 5, 4);
  const std::string full = write_game("full.zvc", max_ply, moved);
  ASSERT_TRUE(game->open_game_file(full));
  EXPECT_EQ(game->game_end(), GameEnd::ply_limit);
  EXPECT_FALSE(view().clock_running);
}

// "Yapıştır" asks as "Yeni" asks before it replaces a game no file holds.
TEST_F(ScreenTruth, APasteAsksBeforeItReplacesAnUnsavedGame) {
  start();
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  const BoardArray before = game->position().main_board;
  platform.replace_answers.push_back({false, false});
  game->paste_game_text(mate_in_one);
  EXPECT_EQ(platform.replace_questions.size(), 1u);
  EXPECT_EQ(game->position().main_board, before);
  EXPECT_EQ(ply(), 2);

  platform.replace_answers.push_back({true, false});
  game->paste_game_text(mate_in_one);
  EXPECT_EQ(platform.replace_questions.size(), 2u);
  EXPECT_EQ(ply(), 0);
  EXPECT_EQ(at("a1"), piece::user_rook);
  // Text that holds no game asks nothing.
  game->paste_game_text("no game here");
  EXPECT_EQ(platform.replace_questions.size(), 2u);
}

// The clock and the computer's thinking time belong to the game on the
// board: each way of putting another game there starts them from it.
TEST_F(ScreenTruth, TheClockAndThinkingTimeAreThoseOfTheGameOnTheBoard) {
  struct Case {
    const char* name;
    std::function<void(Game&, const std::string& saved)> replace;
  };
  const Case cases[] = {
      {"a new game", [](Game& g, const std::string&) { g.start_new_game(); }},
      {"a pasted FEN", [](Game& g, const std::string&) { g.paste_game_text(mate_in_one); }},
      {"a pasted PGN", [](Game& g, const std::string&) { g.paste_game_text("1. d4 d5 *"); }},
      {"a saved game opened", [](Game& g, const std::string& saved) { ASSERT_TRUE(g.open_game_file(saved)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    start();
    const std::string saved = (dir / "fresh.zvc").string();
    ASSERT_TRUE(game->save_game_file(saved));
    platform.clock_step = 3;  // each turn reads the clock twice: 3 seconds
    exchange("e2", "e4", {{sq("e7"), sq("e5")}});
    for (int i = 0; i < 5; ++i) game->clock_tick();
    ASSERT_EQ(game->clock().computer_seconds(), 3);
    ASSERT_GT(game->clock().thinking_ms(), 0);
    ASSERT_NE(view().clock_text, "00:00");
    platform.replace_answers.push_back({true, false});
    c.replace(*game, saved);
    EXPECT_EQ(game->clock().computer_seconds(), 0);
    EXPECT_EQ(game->clock().thinking_ms(), 0);
    EXPECT_EQ(view().clock_text, "00:00");
    EXPECT_EQ(view().computer_thinking_ms, 0);
    EXPECT_TRUE(view().clock_running);
    TearDown();
  }
  SetUp();
}

}  // namespace
}  // namespace zelvo::testing
