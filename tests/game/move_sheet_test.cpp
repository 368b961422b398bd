// SPDX-License-Identifier: GPL-3.0-or-later
// The move list panel's data as the game keeps it, and the commands of a
// chess player's view: "Hamle Listesi", "Çok Kolay", "PGN Olarak Kaydet...".

#include <fstream>
#include <iterator>

#include "game_fixture.h"
#include "settings/ini_file.h"

namespace zelvo::testing {
namespace {

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rows as "number. white black" lines, the start and edits by name.
std::vector<std::string> rows(const Game& g) {
  std::vector<std::string> out;
  for (const MoveSheetRow& row : g.view_model().move_sheet.rows) {
    if (row.kind != MoveSheetRow::Kind::moves) out.push_back(row.white + "@" + std::to_string(row.white_ply));
    else out.push_back(std::to_string(row.number) + ". " + row.white + " " + row.black);
  }
  return out;
}

TEST_F(GameTest, MoveListFollowsPlayHistoryAndClicks) {
  start();
  EXPECT_FALSE(game->view_model().move_list_on);
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  EXPECT_TRUE(game->view_model().move_sheet.rows.empty());  // nothing is prepared while the panel is off

  game->toggle_move_list();
  EXPECT_TRUE(game->view_model().move_list_on);
  EXPECT_EQ(get_ini_value((dir / settings_file_name).string(), settings_section, "MoveList", "?"), "True");
  exchange("g1", "f3", {{sq("b8"), sq("c6")}});
  exchange("f1", "b5", {{sq("g8"), sq("f6")}});
  exchange("e1", "g1", {{sq("f8"), sq("c5")}});
  EXPECT_EQ(rows(*game), (std::vector<std::string>{"Başlangıç@0", "1. e4 e5", "2. Af3 Ac6", "3. Fb5 Af6",
                                                   "4. O-O Fc5"}));
  EXPECT_EQ(game->view_model().move_sheet.ply_on_view, 8);

  // "Geri" and a click on a move (the history bar's entry point) move the mark.
  game->step_back();
  EXPECT_EQ(game->view_model().move_sheet.ply_on_view, 7);
  game->show_ply(1);
  EXPECT_EQ(game->view_model().move_sheet.ply_on_view, 1);
  EXPECT_EQ(at("e4"), piece::user_pawn);
  EXPECT_EQ(at("e5"), piece::empty);

  // Played from the position after the user's own move: the user moves
  // twice in a row, and the list starts a row for it.
  exchange("d2", "d4", {{sq("d7"), sq("d5")}});
  EXPECT_EQ(rows(*game), (std::vector<std::string>{"Başlangıç@0", "1. e4 ", "1. d4 d5"}));

  // The clock and the computer's time come with the rows.
  game->clock_tick();
  EXPECT_EQ(game->view_model().move_sheet.clock, game->view_model().clock_text);
  EXPECT_EQ(game->view_model().move_sheet.computer_time, "00:00");

  // A new game empties the list; off again, the setting says so.
  game->start_new_game();
  EXPECT_EQ(rows(*game), std::vector<std::string>{"Başlangıç@0"});
  game->toggle_move_list();
  EXPECT_EQ(get_ini_value((dir / settings_file_name).string(), settings_section, "MoveList", "?"), "False");
}

TEST_F(GameTest, MoveListMarksASetUpEdit) {
  start();
  game->toggle_move_list();
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  game->toggle_setup_mode();
  EXPECT_EQ(game->view_model().status_text, "Tahta düzenleniyor");
  drag(sq("b8"), sq("a6"));  // moved without a rule, nothing recorded
  game->toggle_setup_mode();
  EXPECT_EQ(game->view_model().status_text, "Sıra Sizde");
  EXPECT_EQ(rows(*game), (std::vector<std::string>{"Başlangıç@0", "1. e4 e5"}));
  exchange("g1", "f3", {{sq("a6"), sq("b4")}});
  // The rearranged board starts a new segment, and the user's move from it
  // is listed; the edit is no ply of its own.
  EXPECT_EQ(rows(*game), (std::vector<std::string>{"Başlangıç@0", "1. e4 e5", "Tahta düzenlendi@-1", "2. Af3 Ab4"}));
  // So is it framed.
  EXPECT_TRUE(game->view_model().user_from_marker.visible);
  EXPECT_EQ(game->view_model().user_from_marker.square, sq("g1"));

  // The PGN starts from the rearranged board with the user's move, the
  // moves before it in a comment.
  const std::string path = (dir / "edited.pgn").string();
  ASSERT_EQ(game->save_pgn_file(path).error, 0);
  const std::string pgn = read_text(path);
  EXPECT_NE(pgn.find("[FEN \"r1bqkbnr/pppp1ppp/n7/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2\"]"), std::string::npos)
      << pgn;
  EXPECT_NE(pgn.find("{Tahta düzenlenmeden önceki hamleler: 1. e2e4 e7e5} 2. Nf3 Nb4 *"), std::string::npos) << pgn;

  // A game saved and loaded again keeps its plies: the edit and the move
  // are one step there, as the file holds no edited board.
  const std::string saved = (dir / "edited.zvc").string();
  ASSERT_EQ(game->save_game_file(saved).error, 0);
  ASSERT_TRUE(game->open_game_file(saved));
  game->move_list_tick();
  EXPECT_EQ(rows(*game), (std::vector<std::string>{"Başlangıç@0", "1. e4 e5", "Tahta düzenlendi@3", "2. … Ab4"}));
}

TEST(ThinkingCaption, MillisecondsSecondsMinutes) {
  const struct {
    double ms;
    const char* text;
  } cases[] = {{0, "0 ms"}, {-3, "0 ms"}, {48.4, "48 ms"}, {999.4, "999 ms"}, {1000, "1,00 sn"},
               {2345, "2,35 sn"}, {59994, "59,99 sn"}, {60000, "1:00,0 dk"}, {65240, "1:05,2 dk"}};
  for (const auto& c : cases) EXPECT_EQ(thinking_caption(c.ms, Words{}), c.text) << c.ms;
}

TEST_F(GameTest, MoveListComesBackWithTheSettingAndShowsALoadedGame) {
  put_ini_value((dir / settings_file_name).string(), settings_section, "MoveList", "True");
  start();
  EXPECT_TRUE(game->view_model().move_list_on);
  const std::string path = write_game("one.zvc", 2, position({{"e1", piece::user_king}, {"e8", piece::comp_king}}));
  platform.dialog_answers.push_back(path);
  game->open_game();
  // Ply 1 repeats the start, as a computer's turn without a move leaves
  // it, and ply 2 is no move away from it: an edit.
  EXPECT_EQ(rows(*game), (std::vector<std::string>{"Başlangıç@0", "1. … —", "Tahta düzenlendi@2"}));
  EXPECT_EQ(game->view_model().move_sheet.ply_on_view, 2);
}

TEST_F(GameTest, VeryEasyLevelSearchesTwoPlies) {
  start();
  game->set_level(0);
  EXPECT_TRUE(game->view_model().very_easy_checked);
  EXPECT_FALSE(game->view_model().easy_checked);
  EXPECT_FALSE(game->view_model().hard_checked);
  EXPECT_EQ(game->search().level, Level::very_easy);
  EXPECT_EQ(get_ini_value((dir / settings_file_name).string(), settings_section, "Level", "?"), "0");
  game->start_new_game();
  EXPECT_EQ(game->search().level, Level::very_easy);

  // The next start-up reads it back.
  game = std::make_unique<Game>(&platform, &platform, &sound, &music);
  start();
  EXPECT_TRUE(game->view_model().very_easy_checked);
  EXPECT_EQ(game->search().level, Level::very_easy);
  game->set_level(1);
  EXPECT_FALSE(game->view_model().very_easy_checked);
  EXPECT_EQ(game->search().level, Level::easy);
}

TEST_F(GameTest, PgnExportGoesThroughItsDialog) {
  start();
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  const std::string path = (dir / "game.pgn").string();
  platform.dialog_answers.push_back(path);
  game->export_pgn();
  ASSERT_EQ(platform.dialogs_shown.size(), 1u);
  EXPECT_EQ(platform.dialogs_shown[0].default_extension, "pgn");
  const std::string text = read_text(path);
  EXPECT_EQ(text.rfind("[Event \"Zelvo Satranç\"]\n", 0), 0u);
  EXPECT_NE(text.find("[Black \"Zelvo Satranç (Kolay)\"]"), std::string::npos);
  EXPECT_NE(text.find("\n1. e4 e5 *\n"), std::string::npos);

  // A cancel writes nothing; a folder that cannot be written says why.
  game->export_pgn();
  const std::string lost = (dir / "no such folder" / "game.pgn").string();
  platform.dialog_answers.push_back(lost);
  game->export_pgn();
  EXPECT_EQ(platform.errors_shown,
            (std::vector<std::string>{"Kaydedilemedi: “" + lost + "” kaydedilemedi: klasör yok."}));
}

}  // namespace
}  // namespace zelvo::testing
