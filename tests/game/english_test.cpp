// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own sentences in English, from the real catalogue of the build
// tree (bin/locale beside this test): the start, a check, a refused move and
// its reason, the computer's mate, the user's win, a hint, and a change of
// language that says the box again. The Turkish sentences are pinned by the
// other tests of the game.

#include <chrono>
#include <functional>
#include <regex>
#include <thread>

#include "coach/coach.h"
#include "game/refusal_words.h"
#include "english_fixture.h"
#include "records/pieces.h"

namespace zelvo::testing {
namespace {

using namespace piece;

// Adds to the English fixture a way to wait for the coach's background hint and a way to load a
// position as a saved game.
class EnglishGame : public EnglishGameTest {
 protected:
  // The window's poll, until the coach has finished.
  void wait_for_coach() {
    // A sixty-second deadline ends the loop if the hint never finishes, so the test fails on its
    // next check instead of hanging.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Every pass sleeps 5 ms and then calls coach_tick, as the window's timer would. The loop
    // stops once a tick clears hint_running in the view model.
    while (game->view_model().coach.hint_running && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      game->coach_tick();
    }
  }
  // Writes the board as ply 2 of a game file and opens it. ASSERT_TRUE in a void helper returns
  // only from the helper, so a failed open does not stop the calling test.
  void open(const BoardArray& board) { ASSERT_TRUE(game->open_game_file(write_game("position.zvc", 2, board))); }
};

// Loads the catalogue with no game at all. A default Words{} falls back to the Turkish names, as
// the pawn's name shows.
TEST(EnglishWords, TheCatalogueIsBesideTheTests) {
  const Words words = load_words(running_program_dir(), Language::english);
  EXPECT_EQ(words.text("Sıra Sizde"), "Your move");
  EXPECT_EQ(piece_name(user_pawn, words), "White Pawn");
  EXPECT_EQ(piece_name(comp_king, words), "Black King");
  EXPECT_EQ(piece_name(empty, words), "Empty square");
  EXPECT_EQ(piece_name(user_pawn, Words{}), "Beyaz Piyon");
  const Refusal pinned{RefusalRule::king_exposed, user_knight, test::sq("e8"), comp_rook};
  // The sentence names the attacker's piece and square from the last two fields of the refusal.
  EXPECT_EQ(refusal_sentence(pinned, words), "After this move your king would be exposed to the rook on e8.");
  EXPECT_EQ(refusal_sentence({RefusalRule::no_piece, empty, test::sq("e3"), empty}, words),
            "You have no piece on e3.");
  coach::Reason mate{coach::Reason::Kind::mate, 3};
  EXPECT_EQ(coach::reason_text(mate, true, words), "It would have mated in 3 moves.");
  // Without a catalogue, reason_text gives the Turkish sentence.
  EXPECT_EQ(coach::reason_text(mate, true), "3 hamlede mat ederdi.");
}

// The cases share one game and run in order. The case after the mate plays on the board left by
// the mate before it.
TEST_F(EnglishGame, EverySituationSaysItInEnglish) {
  const struct {
    const char* situation;
    std::function<void()> play;
    const char* status;
    const char* reason;
    const char* last_message;  // the list's newest line; null when nothing was added
  } cases[] = {
      {"a new game", [this] { game->start_new_game(); }, "Your move", "", "Zelvo Chess started."},
      {"a check",
       [this] {
         // The queen's answer d8-e7 attacks e1 along the e-file.
         open(position({{"e1", user_king}, {"h2", user_pawn}, {"d8", comp_queen}, {"a8", comp_king}}));
         exchange("h2", "h3", {{sq("d8"), sq("e7")}});
       },
       "Check!", "", "Check!"},
      {"a refused move and why",
       [this] {
         open(position(
             {{"e1", user_king}, {"e2", user_knight}, {"h2", user_pawn}, {"e8", comp_rook}, {"a8", comp_king}}));
         // The knight on e2 shields the king from the rook on e8, so moving it is refused.
         drag(sq("e2"), sq("c3"));
       },
       "That move is against the rules.", "After this move your king would be exposed to the rook on e8.", nullptr},
      {"a move out of turn, king in check",
       [this] {
         // The bishop on b4 already checks e1 across c3 and d2, and a2-a3 does nothing about it.
         open(position({{"e1", user_king}, {"a2", user_pawn}, {"b4", comp_bishop}, {"a8", comp_king}}));
         drag(sq("a2"), sq("a3"));
       },
       "Your king is in check!", "After this move your king would be exposed to the bishop on b4.",
       "Your king is in check!"},
      {"the computer mates",
       [this] {
         open(position({{"h1", user_king}, {"g2", user_pawn}, {"h2", user_pawn}, {"b2", user_pawn}, {"a8", comp_rook},
                        {"e8", comp_king}}));
         // The rook's answer a8-a1 mates on the back rank, because g2 and h2 block the king. The
         // status says mate, but the list's newest line is only the check.
         exchange("b2", "b3", {{sq("a8"), sq("a1")}});
       },
       "Checkmate, the computer wins.", "", "Check!"},
      {"a move after the mate",
       [this] { drag(sq("g2"), sq("g3")); }, "Your king has fallen. The computer wins.",
       "The game is over: start a new game or take the move back.", "Your king has fallen. The computer wins."},
      {"the user wins",
       [this] {
         open(position({{"e1", user_king}, {"h2", user_pawn}, {"a8", comp_king}}));
         // An empty answer is a turn that finds nothing, so the user wins.
         exchange("h2", "h3", {});
       },
       "You win! You have beaten the enemy king.", "", "You win! You have beaten the enemy king."},
      {"set-up mode", [this] { game->toggle_setup_mode(); }, "Setting up the board", "", nullptr},
  };
  start();
  const ViewModel& w = game->view_model();
  EXPECT_EQ(w.title, "Zelvo Chess");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    // The list's length is taken before the step so that cases expecting no new line can be
    // checked by size.
    const std::size_t listed = list().size();
    c.play();
    EXPECT_EQ(w.status_text, c.status);
    EXPECT_EQ(w.refusal_reason, c.reason);
    if (c.last_message) {
      ASSERT_FALSE(list().empty());
      EXPECT_EQ(list().back(), c.last_message);
    } else {
      EXPECT_EQ(list().size(), listed);
    }
    // Every case needs a newest line to test for Turkish letters. The start-up message guarantees
    // there is one.
    ASSERT_FALSE(list().empty());
    for (const std::string& text : {w.title, w.status_text, w.refusal_reason, list().back()})
      EXPECT_FALSE(has_turkish_letter(text)) << text;
  }
  // The black king on a8 is still there from the user-win position; set-up mode does not change
  // what hovering shows.
  game->hover_square(sq("a8"));
  EXPECT_EQ(w.hover_text, "Black King");
}

// The hint in its three steps, and the box said again at once when the
// language changes: the reason after it too, and back.
TEST_F(EnglishGame, HintAndAChangeOfLanguage) {
  start();
  // The rook on d2 can take the queen on d5 along the d-file.
  open(position({{"e1", user_king}, {"d2", user_rook}, {"d5", comp_queen}, {"e8", comp_king}}));
  const ViewModel& w = game->view_model();
  // Only the first request waits for the coach. The second and third reveal more of the same
  // result at once: the piece, then the square, then the move and its reason.
  game->ask_hint();
  EXPECT_EQ(w.status_text, "Working out a hint...");
  wait_for_coach();
  EXPECT_EQ(w.status_text, "Move your rook.");
  game->ask_hint();
  EXPECT_EQ(w.status_text, "Move your rook to d5.");
  game->ask_hint();
  EXPECT_EQ(w.status_text, "Hint: Rxd5. It wins Black's queen.");
  // The status is rewritten at once, with the Turkish piece letter in the move.
  game->set_language("tr");
  EXPECT_EQ(w.status_text, "İpucu: Kxd5. Siyahın vezirini kazanır.");
  EXPECT_EQ(w.title, "Zelvo Satranç");
  game->set_language("en");
  EXPECT_EQ(w.status_text, "Hint: Rxd5. It wins Black's queen.");

  // The king's two-square step is refused. The hover that follows changes only the hover text,
  // which is why the status still shows the refusal after the switch to Turkish.
  drag(sq("e1"), sq("e3"));
  EXPECT_EQ(w.refusal_reason, "Your king cannot move like that.");
  game->hover_square(sq("d2"));
  EXPECT_EQ(w.hover_text, "White Rook");
  game->set_language("tr");
  EXPECT_EQ(w.status_text, "Kural dışı hareket ettiniz.");
  EXPECT_EQ(w.refusal_reason, "Şahınız böyle hareket edemez.");
  EXPECT_EQ(w.hover_text, "Beyaz Kale");
}

}  // namespace
}  // namespace zelvo::testing
