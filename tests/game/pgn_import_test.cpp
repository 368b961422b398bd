// SPDX-License-Identifier: GPL-3.0-or-later
// Games brought in from other programs: the replay of a PGN game into the
// history (each kind of token, each refusal with its move and reason, a
// position set up by FEN, an under-promotion), and the commands that open,
// paste and copy games.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/pgn_import.h"
#include "records/fen.h"
#include "records/pgn.h"
#include "game_fixture.h"

namespace zelvo {
namespace {

// Each pass of the loop adds four plies and two move numbers, so `plies` is rounded down to a
// multiple of four; 10000 gives 2500 passes, numbered 1 to 5000, then the "*" result.
std::string knight_dance(int plies) {
  std::string text;
  for (int k = 0; k < plies / 4; ++k)
    text += std::to_string(2 * k + 1) + ". Nf3 Nf6 " + std::to_string(2 * k + 2) + ". Ng1 Ng8 ";
  return text + "*";
}

// Renders the stop as "number move reason" in the form the table's stop column uses, for example
// "1... Ke6 illegal", and gives "" when the whole line was taken.
std::string stop_text(const ImportedGame& g) {
  if (!g.stop) return "";
  return stop_move_number(*g.stop) + " " + g.stop->move + " " + stop_reason_word(g.stop->reason);
}

TEST(PgnImport, ReplaysTheMainLine) {
  const struct {
    const char* what;
    std::string pgn;
    int taken;         // plies of moves taken
    const char* stop;  // "" when the whole line was taken
    // Counts promotions to a piece other than a queen; the under-promotion row plays a8=N and g1=R
    // and expects 2, both made into queens.
    int underpromotions;
    // In every row of this table answer_due is true exactly when an odd number of plies was taken,
    // that is, when the last taken move is White's and the computer still owes its reply.
    bool answer_due;
  } cases[] = {
      {"tags, comments, variations, NAGs, numbers",
       "[Event \"e\"]\n[White \"w\"]\n\n1. e4 {c} e5 ; x\n2. Nf3 (2. f4 (2. d4)) Nc6 $1 3.Bb5 a6?! 4. Ba4 Nf6 5. O-O Be7 1-0",
       10, "", 0, false},
      {"coordinates, castling as e1g1",
       "1. e2e4 e7-e5 2. g1f3 b8xc6 3. f1c4 g8f6 4. e1g1 f8c5 5. d2d4", 9, "", 0, true},
      {"long castling both ways", "[FEN \"r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1\"]\n\n1. O-O-O 0-0-0", 2,
       "", 0, false},
      {"en passant with its suffix", "1. e4 Nf6 2. e5 d5 3. exd6 e.p.", 5, "", 0, true},
      {"a move no piece can make", "1. e4 e5 2. Ke3", 2, "2. Ke3 illegal", 0, false},
      {"a Black move no piece can make", "1. e4 Ke6", 1, "1... Ke6 illegal", 0, true},
      {"not a move", "1. e4 Zz9", 1, "1... Zz9 unreadable", 0, true},
      {"a White move two pieces can make", "[FEN \"4k3/8/8/8/8/8/8/N1N1K3 w - - 0 1\"]\n\n1. Nb3", 0,
       "1. Nb3 ambiguous", 0, false},
      {"a Black move two pieces can make", "[FEN \"n1n1k3/8/8/8/8/8/8/4K3 w - - 0 1\"]\n\n1. Kd1 Nb6", 1,
       "1... Nb6 ambiguous", 0, true},
      {"a pin settles which knight", "[FEN \"4k3/8/8/8/8/8/8/NrNK4 w - - 0 1\"]\n\n1. Nb3", 1, "", 0, true},
      {"en passant the game's rule refuses",
       "[SetUp \"1\"]\n[FEN \"4k3/4p3/8/3PN3/8/8/8/4K3 w - - 0 1\"]\n\n1. Nf3 e5 2. dxe6", 2,
       "2. dxe6 refused-by-game-rules", 0, false},
      {"moves after the game's end", "1. f3 e5 2. g4 Qh4# 3. a3", 4, "3. a3 game-over", 0, false},
      {"past the history's end", knight_dance(10000), 500, "251. Nf3 history-full", 0, false},
      {"under-promotions become queens",
       "[FEN \"8/P6k/8/8/8/8/6p1/K7 w - - 0 1\"]\n\n1. a8=N g1=R+ 2. Kb2", 3, "", 2, true},
  };
  // Each text must parse to exactly one game, and game 0 is the one imported; a null result fails
  // with the importer's error text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PgnFile file = read_pgn_text(c.pgn);
    ASSERT_EQ(file.games.size(), 1u);
    std::string error;
    const auto g = import_pgn_game(file, 0, error);
    ASSERT_TRUE(g) << error;
    EXPECT_EQ(g->moves_taken(), c.taken);
    EXPECT_EQ(stop_text(*g), c.stop);
    EXPECT_EQ(g->underpromotions, c.underpromotions);
    EXPECT_EQ(g->answer_due, c.answer_due);
  }
}

// The replay writes what play writes: the records of the exported game
// give back its moves, and a position set up from FEN keeps its numbering,
// its side to move and its en passant square.
TEST(PgnImport, PositionsAndNumbersFromFen) {
  // first_ply is where the imported moves begin in the history; a Black-to-move FEN gives 1, and
  // the en passant square gives 2 because the export then begins with the double step "2... d5"
  // before the given moves.
  const struct {
    const char* what;
    const char* pgn;
    int first_ply;
    const char* movetext;  // as pgn_text writes the imported game
  } cases[] = {
      {"Black to move", "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 3 40\"]\n\n40... Kd7 41. e4 Ke6 *", 1,
       "40... Kd7 41. e4 Ke6 *"},
      {"an en passant square", "[FEN \"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3\"]\n\n3. exd6 exd6",
       2, "2... d5 3. exd6 exd6 *"},
      {"a position without moves", "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 7 12\"]\n\n*", 0, "*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto g = import_pgn_game(read_pgn_text(c.pgn), 0, error);
    ASSERT_TRUE(g) << error;
    EXPECT_EQ(g->first_ply, c.first_ply);
    EXPECT_FALSE(g->stop);
    const std::string pgn = pgn_text(g->game->board.board_history, g->game->records, g->game->board.ply, {});
    // The movetext is everything after the blank line that closes the tag section; the two
    // characters after the result are cut so that it ends at "*".
    std::string movetext = pgn.substr(pgn.find("\n\n") + 2);
    movetext.resize(movetext.size() - 2);
    EXPECT_EQ(movetext, c.movetext);
  }
  std::string error;
  // With no moves at all, ply 0 must still give back the FEN exactly, half-move count 7 and move
  // number 12 included.
  const auto still = import_pgn_game(read_pgn_text(cases[2].pgn), 0, error);
  EXPECT_EQ(fen_of_ply(still->game->board.board_history, still->game->records, 0), "4k3/8/8/8/8/8/4P3/4K3 w - - 7 12");

  // An empty board is refused outright: the import returns nothing and the error names the
  // one-king rule.
  EXPECT_FALSE(import_pgn_game(read_pgn_text("[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4"), 0, error));
  EXPECT_NE(error.find("each side needs exactly one king"), std::string::npos) << error;
}

using testing::GameTest;
using test::sq;

class GameImport : public GameTest {
 protected:
  // Writes in binary so the text reaches the file byte for byte, without newline translation.
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Two games in one file: both are listed with 2 move numbers each, and the tests pick one of
  // them by index through chosen_game.
  static constexpr const char* two_games =
      "[Event \"Kulüp\"]\n[Date \"2024.05.01\"]\n[White \"Ayşe\"]\n[Black \"Can\"]\n[Result \"1-0\"]\n\n"
      "1. e4 e5 2. Nf3 Nc6 1-0\n\n"
      "[Event \"Açık\"]\n[White \"Deniz\"]\n[Black \"Ece\"]\n[Result \"*\"]\n\n1. d4 d5 2. c4 *\n";
};

// With chosen_game set to 1, the second game is replayed. Its last move, 2. c4, is White's, so the
// queued e7-e6 is played as the computer's answer, which brings the count to 4 plies.
TEST_F(GameImport, OpenOffersTheListAndAnswersAWhiteMove) {
  start();
  platform.dialog_answers.push_back(write("two.pgn", two_games));
  platform.chosen_game = 1;
  computer.turns.push_back({{sq("e7"), sq("e6")}});
  game->open_game();
  ASSERT_EQ(platform.dialogs_shown.size(), 1u);
  EXPECT_NE(platform.dialogs_shown[0].filter.find("*.pgn"), std::string::npos);
  ASSERT_EQ(platform.game_lists_shown.size(), 1u);
  const auto& rows = platform.game_lists_shown[0];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].white + "|" + rows[0].black + "|" + rows[0].event + "|" + rows[0].date + "|" + rows[0].result,
            "Ayşe|Can|Kulüp|2024.05.01|1-0");
  EXPECT_EQ(rows[0].moves, 2);
  EXPECT_EQ(rows[1].moves, 2);
  // 1. d4 d5 2. c4, and the computer's answer to c4.
  EXPECT_EQ(ply(), 4);
  EXPECT_EQ(computer.turns_played, 1);
  EXPECT_EQ(at("c4"), piece::user_pawn);
  EXPECT_EQ(at("e6"), piece::comp_pawn);
  EXPECT_TRUE(platform.errors_shown.empty());

  // The command line and a drop open the same way; a saved game dropped
  // opens as "Aç" opens it.
  platform.chosen_game = 0;
  game->open_file_argument((dir / "two.pgn").string());
  EXPECT_EQ(ply(), 4);
  EXPECT_EQ(at("c6"), piece::comp_knight);
  const std::string saved = (dir / "g.zvc").string();
  ASSERT_TRUE(game->save_game_file(saved));
  game->start_new_game();
  game->open_dropped_file(saved);
  EXPECT_EQ(at("c6"), piece::comp_knight);
  // A text file is neither a game nor a PGN: it gives one error and leaves the loaded game at ply
  // 4.
  game->open_dropped_file(write("notes.txt", "x"));
  ASSERT_EQ(platform.errors_shown.size(), 1u);
  EXPECT_EQ(ply(), 4);
}

TEST_F(GameImport, PasteAndCopy) {
  start();
  // Leading spaces and the trailing newline are trimmed, since the copied FEN comes back exactly
  // without them.
  game->paste_game_text("  rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3\n");
  EXPECT_EQ(game->fen_for_copy(), "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3");
  computer.turns.push_back({{sq("e7"), sq("d6")}});
  // The drop e5-d6 is the en passant capture the FEN allows, and the queued e7-d6 then recaptures.
  drag(sq("e5"), sq("d6"));
  EXPECT_EQ(at("d5"), piece::empty) << "the en passant capture is taken";
  const std::string pgn = game->pgn_for_copy();
  EXPECT_NE(pgn.find("2... d5 3. exd6 exd6 *"), std::string::npos) << pgn;

  // Pasting the copied PGN back gives the same 4 plies: the synthesized d5 at ply 2, then exd6 and
  // exd6.
  game->paste_game_text(pgn);
  EXPECT_EQ(ply(), 4);
  EXPECT_TRUE(platform.errors_shown.empty());

  // The errors are cleared on each pass, so after the loop errors_shown[0] is the error from the
  // empty text.
  for (const char* refused : {"4k3/8/8/8/8/8/8/4K3 b - - 0 1", "merhaba", ""}) {
    SCOPED_TRACE(refused);
    platform.errors_shown.clear();
    game->paste_game_text(refused);
    ASSERT_EQ(platform.errors_shown.size(), 1u);
    EXPECT_EQ(ply(), 4);
  }
  EXPECT_NE(platform.errors_shown[0].find("Panoda metin yok"), std::string::npos);

  // A game that stops early says where and why.
  platform.errors_shown.clear();
  computer.turns.push_back({{sq("d7"), sq("d6")}});
  // Qxc6 is not a move the queen on d8 can make, so the replay stops after White's Bxc6. That
  // makes 7 plies, and the queued d7-d6 answers the last one, which brings the ply to 8.
  game->paste_game_text("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 Qxc6");
  ASSERT_EQ(platform.errors_shown.size(), 1u);
  EXPECT_NE(platform.errors_shown[0].find("4... Qxc6"), std::string::npos) << platform.errors_shown[0];
  EXPECT_EQ(ply(), 8);
}

}  // namespace
}  // namespace zelvo
