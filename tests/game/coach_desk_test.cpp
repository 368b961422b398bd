// SPDX-License-Identifier: GPL-3.0-or-later
// The coach in the game: a hint in three presses, counted on the move that
// followed it; a move that stops a hint under way; the review's marks in
// the move list, on the board and in the PGN export.

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "game_fixture.h"

namespace zelvo::testing {
namespace {

// Adds coach polling and PGN capture to the game fixture.
class CoachDeskTest : public GameTest {
 protected:
  // The window's poll, until the coach has finished.
  void wait_for_coach() {
    // The 60-second limit makes a coach that never finishes fail the test instead of hanging it.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((game->view_model().coach.hint_running || game->view_model().coach.review_running) &&
           std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      game->coach_tick();
    }
    // An ASSERT in a helper only leaves the helper; the calling test goes on.
    ASSERT_FALSE(game->view_model().coach.hint_running || game->view_model().coach.review_running);
  }
  const std::string& status() const { return game->view_model().status_text; }
  std::string pgn() {
    const std::string path = (dir / "game.pgn").string();
    // Only an EXPECT, so a failed save yields an empty text and the caller's searches fail.
    EXPECT_TRUE(game->save_pgn_file(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// Presses escalate: the first press marks the piece, the second adds an arrow to its target, and
// the third names the move. The move list writes the rook as K, while the PGN uses R.
TEST_F(CoachDeskTest, HintGoesPieceTargetMoveAndIsCountedOnTheNextMove) {
  start();
  using namespace piece;
  ASSERT_TRUE(game->open_game_file(
      write_game("queen.zvc", 2, position({{"e1", user_king}, {"d2", user_rook}, {"d5", comp_queen}, {"e8", comp_king}}))));
  const CoachView& coach = game->view_model().coach;

  game->ask_hint();
  EXPECT_EQ(status(), "İpucu hesaplanıyor...");
  wait_for_coach();
  EXPECT_EQ(status(), "Kalenizi oynayın.");
  EXPECT_EQ(coach.hint_square, sq("d2"));
  EXPECT_EQ(coach.arrow_to, -1);

  game->ask_hint();
  EXPECT_EQ(status(), "Kalenizi d5 karesine oynayın.");
  EXPECT_EQ(coach.arrow_from, sq("d2"));
  EXPECT_EQ(coach.arrow_to, sq("d5"));

  game->ask_hint();
  EXPECT_EQ(status(), "İpucu: Kxd5. Siyahın vezirini kazanır.");

  exchange("d2", "d5", {{sq("e8"), sq("e7")}});
  EXPECT_EQ(coach.hint_square, -1);
  EXPECT_EQ(coach.arrow_from, -1);
  // The game was saved at ply 2, so the rook move is ply 3, and the three hints are counted
  // against it.
  EXPECT_EQ(game->coach().hints_before(3), 3);
  game->toggle_move_list();
  bool listed = false;
  for (const MoveSheetRow& row : game->view_model().move_sheet.rows) listed |= row.white == "Kxd5 (3 ipucu)";
  EXPECT_TRUE(listed);
  EXPECT_NE(pgn().find("Rxd5 {3 ipucu alındı.}"), std::string::npos) << pgn();
}

TEST_F(CoachDeskTest, AMoveStopsTheHintUnderWay) {
  start();
  game->ask_hint();
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  EXPECT_FALSE(game->view_model().coach.hint_running);
  // Extra ticks give a result from the stopped search every chance to arrive late; none may show a
  // hint square or count a hint.
  for (int i = 0; i < 20; ++i) game->coach_tick();
  EXPECT_EQ(game->view_model().coach.hint_square, -1);
  EXPECT_EQ(game->coach().hints_before(1), 0);
}

TEST_F(CoachDeskTest, ReviewMarksTheMovesShowsTheBetterOneAndExportsThem) {
  start();
  exchange("e2", "e4", {{sq("d7"), sq("d5")}});
  exchange("a2", "a3", {{sq("d5"), sq("e4")}});
  exchange("d1", "g4", {{sq("a7"), sq("a6")}});
  const std::string before = pgn();
  // No `$` before the review, so any NAG below comes from the review alone.
  EXPECT_EQ(before.find('$'), std::string::npos);

  game->review_game();
  wait_for_coach();
  EXPECT_EQ(status(), "İnceleme bitti: 1 büyük hata, 1 hata, 0 küçük hata.");
  const CoachView& coach = game->view_model().coach;
  // One graph point for each of the user's three moves; the third, Qg4 at ply 5, scores below -500
  // centipawns.
  ASSERT_EQ(coach.graph.size(), 3u);
  EXPECT_EQ(coach.graph[2].ply, 5);
  EXPECT_LT(coach.graph[2].centipawns, -500);

  game->toggle_move_list();
  std::vector<std::string> whites;
  for (const MoveSheetRow& row : game->view_model().move_sheet.rows)
    if (row.kind == MoveSheetRow::Kind::moves) whites.push_back(row.white);
  EXPECT_EQ(whites, (std::vector<std::string>{"e4", "a3?", "Vg4??"}));

  // Showing ply 3, the a3 move, draws the better move exd5 as an arrow from e4 to d5.
  game->show_ply(3);
  EXPECT_EQ(coach.arrow_from, sq("e4"));
  EXPECT_EQ(coach.arrow_to, sq("d5"));
  EXPECT_EQ(status().rfind("a3?. Daha iyisi exd5 idi: ", 0), 0u) << status();
  game->show_ply(6);
  const std::string text = pgn();
  EXPECT_NE(text.find("a3 $2 {Daha iyisi exd5 idi:"), std::string::npos) << text;
  EXPECT_NE(text.find("Qg4 $4"), std::string::npos) << text;
}

}  // namespace
}  // namespace zelvo::testing
