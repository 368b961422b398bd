// SPDX-License-Identifier: GPL-3.0-or-later
// The game with the real computer player behind it.

#include "game_fixture.h"

namespace zelvo::testing {
namespace {

class WithEngine : public GameTest {
 protected:
  void start_with_engine() {
    game->start_up();
    game->window_activated();
    events.clear();
  }
};

TEST_F(WithEngine, FirstExchange) {
  start_with_engine();
  // The box is painted with "Düşünüyor..." before the search holds the thread.
  std::vector<std::string> painted;
  platform.on_message_line_changed = [&] { painted.push_back(game->view_model().status_text); };
  const MoveOutcome outcome = drag(sq("e2"), sq("e4"));
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted.front(), "Düşünüyor...");
  EXPECT_EQ(ply(), 2);
  EXPECT_EQ(game->position().game_state, 1);  // the computer's first turn
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 3),
            (std::vector<std::string>{"sound:adim.wav", "announce6", "sound:adim.wav"}));
  EXPECT_EQ(game->view_model().status_text, "Sıra Sizde");
  EXPECT_TRUE(game->view_model().clock_running);
  EXPECT_TRUE(game->view_model().computer_to_marker.visible);
  // The computer moved one of its pieces, and the list names it.
  ASSERT_TRUE(outcome.computer_move.has_value());
  const int from = outcome.computer_move->from, to = outcome.computer_move->to;
  EXPECT_GT(game->position().board_history[1](index_row(from), index_col(from)), 0);
  EXPECT_GT(piece_at(game->position(), to), 0);
  game->move_list_tick();
  ASSERT_EQ(list().size(), 4u);
  EXPECT_EQ(list()[0], "Düşünüyor...");
  EXPECT_EQ(list()[1], "Hamle:  2");
  EXPECT_EQ(list()[2], "Siz:    E2  E4   Beyaz Piyon");
  EXPECT_EQ(list()[3], "Bil:     " + square_name(from) + "  " + square_name(to) + "   " +
                           list_black_name(piece_at(game->position(), to)));
}

// The user mates the computer: no move keeps its king, the 2-ply fallback
// finds nothing either, and the user has won.
TEST_F(WithEngine, UserWins) {
  start_with_engine();
  // The computer's king on h8 behind its pawns; the user's rook mates on a8.
  const auto path = write_game("win.zvc", 20,
                               position({{"g1", piece::user_king}, {"a1", piece::user_rook}, {"g2", piece::user_pawn},
                                         {"h8", piece::comp_king}, {"g7", piece::comp_pawn}, {"h7", piece::comp_pawn}}),
                               7);
  ASSERT_TRUE(game->open_game_file(path));
  events.clear();
  drag(sq("a1"), sq("a8"));
  EXPECT_EQ(events, (std::vector<std::string>{"sound:adim.wav", "announce6", "sound:adim.wav", "announce6",
                                              "sound:adim.wav", "announce5", "sound:tkazandi.wav"}));
  EXPECT_EQ(ply(), 22);
  EXPECT_EQ(game->search().level, Level::easy);  // back after the fallback
  EXPECT_FALSE(game->view_model().clock_running);
}

// The same game from a fresh start plays the same moves.
TEST_F(WithEngine, Deterministic) {
  auto play = [this] {
    game = std::make_unique<Game>(&platform, &platform, &sound, &music);
    game->start_up();
    for (auto [from, to] : {std::pair{"e2", "e4"}, {"g1", "f3"}, {"f1", "c4"}}) drag(sq(from), sq(to));
    return game->position().board_history;
  };
  const auto first = play();
  const auto second = play();
  EXPECT_TRUE(first == second);
}

}  // namespace
}  // namespace zelvo::testing
