// SPDX-License-Identifier: GPL-3.0-or-later
// Drops on the board: the user's move, its refusals, the exchange, the end
// of the game either way, set-up mode and the end of the history.

#include "game_fixture.h"

namespace zelvo::testing {
namespace {

using Events = std::vector<std::string>;

// A short game through drops with the special moves of both sides:
// en passant, the user's castling, a computer pawn promoting with check, a
// user pawn promoting with a capture; then back through the history and on.
TEST_F(GameTest, ShortGameThroughDrops) {
  start();
  struct Step {
    const char* from;
    const char* to;
    std::vector<std::pair<int, int>> answer;
    std::vector<std::string> lines;  // the move list's three new lines
  };
  const std::vector<Step> steps = {
      {"e2", "e4", {{sq("h7"), sq("h6")}}, {"Hamle:  2", "Siz:    E2  E4   Beyaz Piyon", "Bil:     H7  H6   Siyah Piyon"}},
      {"e4", "e5", {{sq("d7"), sq("d5")}}, {"Hamle:  4", "Siz:    E4  E5   Beyaz Piyon", "Bil:     D7  D5   Siyah Piyon"}},
      {"e5", "d6", {{sq("h6"), sq("h5")}}, {"Hamle:  6", "Siz:    E5  D6   Beyaz Piyon", "Bil:     H6  H5   Siyah Piyon"}},
      {"g1", "f3", {{sq("h5"), sq("h4")}}, {"Hamle:  8", "Siz:    G1  F3   Beyaz At", "Bil:     H5  H4   Siyah Piyon"}},
      {"f1", "e2", {{sq("h4"), sq("h3")}}, {"Hamle:  10", "Siz:    F1  E2   Beyaz Fil", "Bil:     H4  H3   Siyah Piyon"}},
      {"e1", "g1", {{sq("h3"), sq("g2")}}, {"Hamle:  12", "Siz:    E1  G1   Beyaz Sah", "Bil:     H3  G2   Siyah Piyon"}},
      {"d6", "c7", {{sq("g2"), sq("f1")}}, {"Hamle:  14", "Siz:    D6  C7   Beyaz Piyon", "Bil:     G2  F1   Siyah Vezir"}},
      {"g1", "f1", {{sq("a7"), sq("a6")}}, {"Hamle:  16", "Siz:    G1  F1   Beyaz Sah", "Bil:     A7  A6   Siyah Piyon"}},
      // The computer's king takes the new queen on its square: the user's
      // piece is still named from the position before the answer.
      {"c7", "d8", {{sq("e8"), sq("d8")}}, {"Hamle:  18", "Siz:    C7  D8   Beyaz Vezir", "Bil:     E8  D8   Siyah Sah"}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].from + std::string("-") + steps[i].to);
    const std::size_t lines_before = list().size();
    exchange(steps[i].from, steps[i].to, steps[i].answer);
    // The list takes the turn's announcements at once and the exchange at
    // the next tick.
    const auto announced = static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("announce"); }));
    EXPECT_EQ(ply(), 2 * static_cast<int>(i + 1));
    EXPECT_EQ(game->view_model().ply_counter, ply());
    EXPECT_EQ(game->view_model().history_bar.max, ply());
    EXPECT_EQ(game->view_model().history_bar.value, ply());
    EXPECT_EQ(list().size(), lines_before + announced);
    game->move_list_tick();
    ASSERT_EQ(list().size(), lines_before + announced + 3);
    EXPECT_EQ(std::vector<std::string>(list().end() - 3, list().end()), steps[i].lines);
    EXPECT_EQ(game->view_model().selected_message, static_cast<int>(list().size()) - 1);

    if (i == 2) {  // en passant took the pawn beside the user's
      EXPECT_EQ(at("d6"), piece::user_pawn);
      EXPECT_EQ(at("d5"), piece::empty);
    }
    if (i == 5) {  // castled in one ply, both rights gone
      EXPECT_EQ(at("g1"), piece::user_king);
      EXPECT_EQ(at("f1"), piece::user_rook);
      EXPECT_EQ(at("e1"), piece::empty);
      EXPECT_EQ(at("h1"), piece::empty);
      EXPECT_FALSE(game->position().user_castle[1]);
      EXPECT_FALSE(game->position().user_castle[2]);
    }
    if (i == 6) {
      // The computer's pawn became a queen on f1 and gives check: the check
      // sound comes before "Kral!", and the game goes on.
      EXPECT_EQ(at("f1"), piece::comp_queen);
      EXPECT_EQ(events, (Events{"sound:adim.wav", "announce6", "sound:adim.wav", "sound:sah.wav", "announce1"}));
      EXPECT_EQ(game->view_model().status_text, "Kral!");
      EXPECT_EQ(game->view_model().status_kind, StatusKind::check);
      EXPECT_LT(game->position().game_state, 9);
    }
    if (i == 8) {
      // The user's pawn was a queen before its ply was recorded.
      EXPECT_EQ(game->position().board_history[17](8, 4), piece::user_queen);
    }
    events.clear();
  }
  EXPECT_EQ(game->view_model().last_drop, "C7-D8");
  EXPECT_TRUE(game->view_model().computer_from_marker.visible);
  EXPECT_EQ(game->view_model().computer_to_marker.square, sq("d8"));
  EXPECT_EQ(game->view_model().computer_to_marker.left, game->view_model().squares[static_cast<std::size_t>(sq("d8"))].left);
  EXPECT_EQ(game->view_model().user_from_marker.square, sq("c7"));
  EXPECT_EQ(game->view_model().user_to_marker.square, sq("d8"));

  // Back through the history: every ply restores its position and rights,
  // and the move list stays as it is.
  const auto list_at_end = list();
  game->step_back();
  EXPECT_EQ(ply(), 17);
  EXPECT_EQ(at("d8"), piece::user_queen);
  EXPECT_EQ(at("e8"), piece::comp_king);
  while (game->view_model().history_bar.value > 10) game->step_back();
  EXPECT_EQ(at("e1"), piece::user_king);
  EXPECT_TRUE(game->position().user_castle[1]);  // a right lost later is back
  while (game->view_model().history_bar.value > 0) game->step_back();
  EXPECT_EQ(ply(), 0);
  EXPECT_EQ(game->position().main_board, game->position().board_history[0]);
  // The start keeps every castling right.
  EXPECT_EQ(game->position().user_castle, (std::array<bool, 3>{false, true, true}));
  EXPECT_EQ(game->position().comp_castle, (std::array<bool, 3>{false, true, true}));
  game->step_back();
  EXPECT_EQ(ply(), 0);
  for (int k = 0; k < 12; ++k) game->step_forward();
  EXPECT_EQ(ply(), 12);
  EXPECT_EQ(at("g1"), piece::user_king);
  game->move_list_tick();
  EXPECT_EQ(list(), list_at_end);

  // Playing on from ply 12 numbers the new plies 13 and 14 and cuts the rest.
  exchange("a2", "a3", {{sq("a7"), sq("a5")}});
  EXPECT_EQ(ply(), 14);
  EXPECT_EQ(game->view_model().history_bar.max, 14);
  game->step_forward();
  EXPECT_EQ(ply(), 14);
  game->move_list_tick();
  EXPECT_EQ(list().back(), "Bil:     A7  A5   Siyah Piyon");
}

TEST_F(GameTest, RefusedDrops) {
  start();
  struct Case {
    const char* name;
    int from, to;
    std::string label1;
  };
  const Case cases[] = {
      {"computer piece", sq("e7"), sq("e5"), "E7-E5"},
      {"empty square", sq("e4"), sq("e5"), "E4-E5"},
      {"out of reach", sq("e2"), sq("e5"), "E2-E5"},
      {"own piece in the way", sq("a1"), sq("a3"), "A1-A3"},
  };
  const BoardArray start_board = game->position().main_board;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drag(c.from, c.to);
    EXPECT_EQ(take_events(), (Events{"sound:adim.wav"}));
    EXPECT_EQ(game->position().main_board, start_board);
    EXPECT_EQ(ply(), 0);
    EXPECT_EQ(game->view_model().last_drop, c.label1);
    // Silent in the list, but the box says why the piece went back.
    EXPECT_EQ(game->view_model().status_text, "Kural dışı hareket ettiniz.");
    EXPECT_EQ(game->view_model().status_kind, StatusKind::refused);
  }
  EXPECT_EQ(computer.turns_played, 0);
  // Only played moves are framed; nothing is listed.
  game->move_list_tick();
  EXPECT_FALSE(game->view_model().user_from_marker.visible);
  EXPECT_TRUE(list().empty());

  // A move played after a refusal replaces it in the box and takes the
  // frames; another refusal leaves the frames where they were.
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  EXPECT_EQ(game->view_model().status_text, "Sıra Sizde");
  EXPECT_EQ(game->view_model().status_kind, StatusKind::normal);
  drag(sq("e4"), sq("e6"));
  game->move_list_tick();
  EXPECT_TRUE(game->view_model().user_from_marker.visible);
  EXPECT_EQ(game->view_model().user_from_marker.square, sq("e2"));
  EXPECT_EQ(game->view_model().user_to_marker.square, sq("e4"));
  EXPECT_EQ(game->view_model().computer_from_marker.square, sq("e7"));
  take_events();

  // A drop on the square it came from only sounds and redraws.
  const int repaints = platform.board_repaints;
  drag(sq("d2"), sq("d2"));
  EXPECT_EQ(take_events(), (Events{"sound:adim.wav"}));
  EXPECT_EQ(platform.board_repaints, repaints + 1);
  EXPECT_EQ(game->view_model().last_drop, "");
}

TEST_F(GameTest, RefusalWhileInCheckSpeaks) {
  start();
  // The user's king on e1 is attacked by the rook on e8.
  const auto path = write_game("check.zvc", 3,
                               position({{"e1", piece::user_king}, {"a2", piece::user_pawn},
                                         {"e8", piece::comp_rook}, {"a8", piece::comp_king}}));
  ASSERT_TRUE(game->open_game_file(path));
  events.clear();
  const auto lines = list().size();
  drag(sq("a2"), sq("a3"));  // leaves the king attacked
  EXPECT_EQ(take_events(), (Events{"sound:adim.wav", "announce2", "sound:cekildi.wav"}));
  EXPECT_EQ(list().size(), lines + 1);
  EXPECT_EQ(list().back(), "Kral Tehlikede!");
  EXPECT_EQ(at("a2"), piece::user_pawn);
  drag(sq("e1"), sq("d1"));  // out of check: accepted
  EXPECT_EQ(ply(), 5);
}

TEST_F(GameTest, ComputerMatesTheUser) {
  start();
  const auto path = write_game("mate.zvc", 20,
                               position({{"g1", piece::user_king}, {"f2", piece::user_pawn}, {"g2", piece::user_pawn},
                                         {"h2", piece::user_pawn}, {"a2", piece::user_rook}, {"g8", piece::comp_king},
                                         {"f7", piece::comp_pawn}, {"g7", piece::comp_pawn}, {"h7", piece::comp_pawn},
                                         {"e8", piece::comp_rook}}),
                               5);
  ASSERT_TRUE(game->open_game_file(path));
  events.clear();
  exchange("a2", "a3", {{sq("e8"), sq("e1")}});
  EXPECT_EQ(take_events(), (Events{"sound:adim.wav", "announce6", "sound:adim.wav", "sound:sah.wav", "announce1",
                                   "sound:bkazandi.wav"}));
  EXPECT_EQ(game->position().game_state, 9);
  EXPECT_EQ(game->view_model().status_text, "Şah-Mat Bilgisayar Kazandı.");
  EXPECT_EQ(ply(), 22);
  EXPECT_EQ(game->ply_records()[22].game_state, 9);

  // Over: every drop is refused with the loss, in set-up mode too.
  drag(sq("g1"), sq("h1"));
  EXPECT_EQ(take_events(), (Events{"sound:adim.wav", "announce3", "sound:bkazandi.wav"}));
  game->toggle_setup_mode();
  drag(sq("a3"), sq("a4"));
  EXPECT_EQ(take_events(), (Events{"sound:adim.wav", "announce3", "sound:bkazandi.wav"}));
  game->toggle_setup_mode();
  EXPECT_EQ(list().back(), "Kralınız Yenildi Bilgisayar Kazandı.");
  EXPECT_EQ(ply(), 22);

  // One ply back the game is open again.
  game->step_back();
  EXPECT_EQ(game->position().game_state, 5);
  exchange("a3", "a1", {{sq("h7"), sq("h6")}});
  EXPECT_EQ(ply(), 23);  // the viewed ply 21 + 2
  EXPECT_EQ(at("a1"), piece::user_rook);
}

TEST_F(GameTest, UserWinsWhenTheComputerFindsNothing) {
  start();
  exchange("e2", "e4", {});  // the computer's turn plays nothing
  EXPECT_EQ(take_events(), (Events{"sound:adim.wav", "announce6", "sound:adim.wav", "announce5", "sound:tkazandi.wav"}));
  EXPECT_EQ(list().back(), "Kazandınız Düşman Kralı Yendiniz.");
  EXPECT_EQ(ply(), 2);  // the computer's ply is recorded all the same
  EXPECT_EQ(game->position().board_history[2], game->position().board_history[1]);
  EXPECT_FALSE(game->view_model().clock_running);  // the clock stays stopped
  EXPECT_FALSE(game->view_model().computer_to_marker.visible);
  EXPECT_EQ(game->position().game_state, 0);  // a flag of the flow, not a state
  EXPECT_EQ(game->view_model().status_text, "Kazandınız Düşman Kralı Yendiniz.");
  EXPECT_EQ(game->view_model().status_kind, StatusKind::end);
  // The computer played nothing, so there is nothing to list or frame.
  game->move_list_tick();
  EXPECT_EQ(list().back(), "Kazandınız Düşman Kralı Yendiniz.");
  EXPECT_FALSE(game->view_model().computer_from_marker.visible);

  // The game is over: a move is refused without a word or a sound of its
  // own, and the box keeps the result.
  const auto lines = list().size();
  exchange("d2", "d4", {{sq("d7"), sq("d5")}});
  EXPECT_EQ(take_events(), (Events{"sound:adim.wav"}));
  EXPECT_EQ(ply(), 2);
  EXPECT_EQ(at("d2"), piece::user_pawn);
  EXPECT_EQ(computer.turns_played, 1);
  EXPECT_EQ(list().size(), lines);
  EXPECT_EQ(game->view_model().status_text, "Kazandınız Düşman Kralı Yendiniz.");

  // A step back opens the game again, and a step forward to the end shows
  // the result once more; so does a reload of the saved game.
  game->step_back();
  EXPECT_EQ(game->view_model().status_text, "Sıra Sizde");
  game->step_forward();
  EXPECT_EQ(game->view_model().status_text, "Kazandınız Düşman Kralı Yendiniz.");
  const std::string path = (dir / "won.zvc").string();
  ASSERT_TRUE(game->save_game_file(path));
  game->start_new_game();
  EXPECT_EQ(game->view_model().status_text, "Sıra Sizde");
  ASSERT_TRUE(game->open_game_file(path));
  EXPECT_EQ(game->view_model().status_kind, StatusKind::end);
  drag(sq("d2"), sq("d4"));
  EXPECT_EQ(ply(), 2);

  game->step_back();
  exchange("d2", "d4", {{sq("d7"), sq("d5")}});
  EXPECT_EQ(ply(), 3);  // the viewed ply 1 + 2
  EXPECT_EQ(at("d5"), piece::comp_pawn);
  EXPECT_TRUE(game->view_model().clock_running);
}

// The history ends at ply 500 and an exchange takes two: from ply 499 on
// every move that would be recorded is refused with a message of its own,
// while set-up moves still work.
TEST_F(GameTest, HistoryEndsAtPly500) {
  start();
  BoardState fresh;
  init_position(fresh);
  fresh.main_board(6, 1) = piece::comp_pawn;  // a7-a6 played last
  fresh.main_board(7, 1) = piece::empty;
  ASSERT_TRUE(game->open_game_file(write_game("full.zvc", 498, fresh.main_board, 5)));
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  EXPECT_EQ(ply(), 500);
  events.clear();

  for (int n : {500, 499}) {
    SCOPED_TRACE(n);
    if (n == 499) game->step_back();
    const BoardArray before = game->position().main_board;
    computer.turns.push_back({{sq("b7"), sq("b6")}});
    drag(sq("g1"), sq("f3"));
    EXPECT_EQ(take_events(), (Events{"sound:adim.wav", "sound:cekildi.wav"}));
    EXPECT_EQ(list().back(), "Oyun 500 hamle sınırına ulaştı.");
    EXPECT_EQ(game->view_model().status_text, "Oyun 500 hamle sınırına ulaştı.");
    EXPECT_EQ(game->view_model().status_kind, StatusKind::end);
    EXPECT_EQ(game->position().main_board, before);
    EXPECT_EQ(ply(), n);
    computer.turns.clear();
  }
  EXPECT_EQ(computer.turns_played, 1);

  game->toggle_setup_mode();
  drag(sq("g1"), sq("g4"));
  EXPECT_EQ(at("g4"), piece::user_knight);
  EXPECT_EQ(ply(), 499);
}

TEST_F(GameTest, SetupMode) {
  start();
  game->toggle_setup_mode();
  EXPECT_TRUE(game->view_model().setup_mode);
  drag(sq("d8"), sq("e4"));    // the computer's queen anywhere
  drag(sq("e1"), sq("c3"));    // the user's king off its square
  drag(sq("h3"), sq("h7"));    // an empty square removes a piece
  drag(sq("a2"), sq("a8"));    // a user pawn on the far row is a queen at once
  drag(sq("b2"), sq("b2"));    // the same square changes nothing
  EXPECT_EQ(at("e4"), piece::comp_queen);
  EXPECT_EQ(at("d8"), piece::empty);
  EXPECT_EQ(at("h7"), piece::empty);
  EXPECT_EQ(at("a8"), piece::user_queen);
  EXPECT_EQ(at("b2"), piece::user_pawn);
  EXPECT_EQ(ply(), 0);
  EXPECT_EQ(computer.turns_played, 0);
  game->move_list_tick();
  EXPECT_TRUE(list().empty());

  game->toggle_setup_mode();
  EXPECT_FALSE(game->view_model().setup_mode);
  exchange("d2", "d3", {{sq("e7"), sq("e6")}});
  EXPECT_EQ(ply(), 2);
  EXPECT_EQ(game->position().board_history[1](4, 5), piece::comp_queen);  // the edit entered the history
  EXPECT_FALSE(game->position().user_castle[1]);  // the king left e1
  EXPECT_FALSE(game->position().user_castle[2]);
  EXPECT_TRUE(game->position().comp_castle[1]);
}

TEST_F(GameTest, Command1AndNewGame) {
  start();
  game->clock_tick();
  EXPECT_EQ(game->view_model().clock_text, "00:01");
  // Command1 is the move a2-a3 alone, without the drop's sound and names.
  computer.turns.push_back({{sq("h7"), sq("h6")}});
  game->play_a2_a3();
  EXPECT_EQ(at("a3"), piece::user_pawn);
  EXPECT_EQ(ply(), 2);
  EXPECT_EQ(take_events(), (Events{"announce6", "sound:adim.wav"}));
  EXPECT_EQ(game->view_model().last_drop, "");
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  game->move_list_tick();
  game->step_back();

  game->start_new_game();
  EXPECT_EQ(list(), (std::vector<std::string>{"Zelvo Satranç Başladı."}));
  EXPECT_EQ(ply(), 0);
  EXPECT_EQ(game->view_model().ply_counter, 0);
  EXPECT_EQ(game->clock().computer_seconds(), 0);
  EXPECT_EQ(game->view_model().history_bar.max, 0);
  EXPECT_EQ(game->view_model().history_bar.value, 0);
  EXPECT_EQ(game->position().main_board, game->position().board_history[0]);
  EXPECT_EQ(game->position().game_state, 0);
  EXPECT_FALSE(game->view_model().computer_from_marker.visible);
  game->step_forward();  // nothing to step to
  EXPECT_EQ(ply(), 0);
  game->clock_tick();
  EXPECT_EQ(game->view_model().clock_text, "00:00");
}

TEST_F(GameTest, HoverNamesAndDragSource) {
  start();
  const std::pair<const char*, const char*> cases[] = {
      {"e2", "Beyaz Piyon"}, {"e8", "Siyah Şah"}, {"e1", "Beyaz Şah"}, {"e4", "Boş Kare"}, {"d8", "Siyah Vezir"}};
  for (auto [square, name] : cases) {
    game->hover_square(sq(square));
    EXPECT_EQ(game->view_model().hover_text, name);
  }
  EXPECT_EQ(hover_piece_name(2), "2");
}

}  // namespace
}  // namespace zelvo::testing
