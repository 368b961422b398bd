// SPDX-License-Identifier: GPL-3.0-or-later
// The files' messages in an English interface: a file that cannot be read,
// a damaged saved game, a refused FEN, a PGN game that cannot be replayed
// to its end and a failed save each say so in English, with the English
// catalogue of the build tree (bin/locale, beside this test). The Turkish
// texts are pinned by the other tests of this folder.

#include <fstream>
#include <functional>

#include "english_fixture.h"

namespace zelvo::testing {
namespace {

class FilesInEnglish : public EnglishGameTest {
 protected:
  void SetUp() override {
    EnglishGameTest::SetUp();
    start();
    game->set_language("en");
    ASSERT_EQ(game->words().text("Oyunu Al"), "Import Game") << "no English catalogue beside " << running_program_dir();
  }

  std::string write(const std::string& name, const std::string& content) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
};

TEST_F(FilesInEnglish, FailuresAreToldInEnglish) {
  const std::string missing = (dir / "missing.zvc").string();
  const std::string empty = write("empty.zvc", "");
  const std::string lost = (dir / "no such folder" / "game.zvc").string();
  const std::string lost_pgn = (dir / "no such folder" / "game.pgn").string();
  const std::string stops = write("stops.pgn", "[Event \"x\"]\n\n1. e4 e5 2. Ke3 *\n");
  const std::string notes = write("notes.txt", "x");
  struct Case {
    const char* name;
    std::function<void()> act;
    std::string said;  // "title: text"
  };
  const Case cases[] = {
      {"unreadable file", [&] { game->open_file_argument(missing); },
       "Open Failed: “" + missing + "” could not be read: the file was not found or could not be opened."},
      {"damaged saved game", [&] { game->open_file_argument(empty); },
       "Open Failed: “" + empty + "” could not be read: the file is incomplete, cut off part way."},
      {"no quick save", [&] { game->quick_load(); }, "No Saved Game: There is no quick-saved game."},
      {"no last game", [&] { game->resume_last_game(); },
       "No Saved Game: There is no game to resume: no game was saved at the last exit."},
      {"bad FEN", [&] { game->paste_game_text("8/8/8/8/8/8/8/8 w - - 0 1"); },
       "Import Game: The FEN was refused: each side needs exactly one king (White has 0, Black 0)"},
      {"clipboard", [&] { game->paste_game_text("hello"); },
       "Import Game: The text on the clipboard is neither a FEN nor a PGN game."},
      {"PGN game that cannot be replayed", [&] { game->open_file_argument(stops); },
       "Import Game: The import stopped at move 2. Ke3: illegal move. The game was taken up to the position "
       "before this move."},
      {"unknown file", [&] { game->open_dropped_file(notes); },
       "Import Game: Only .zvc and .pgn files can be opened: " + notes},
      {"failed save", [&] {
         english.dialog_answers.push_back(lost);
         game->save_game_as();
       },
       "Save Failed: “" + lost + "” could not be saved: the folder does not exist."},
      {"failed PGN export", [&] {
         english.dialog_answers.push_back(lost_pgn);
         game->export_pgn();
       },
       "Save Failed: “" + lost_pgn + "” could not be saved: the folder does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    english.errors_shown.clear();
    c.act();
    ASSERT_EQ(english.errors_shown.size(), 1u);
    EXPECT_EQ(english.errors_shown[0], c.said);
    EXPECT_FALSE(has_turkish_letter(english.errors_shown[0])) << english.errors_shown[0];
  }
}

TEST_F(FilesInEnglish, DialogsAndTheQuestionBeforeReplacing) {
  game->open_game();
  game->save_game_as();
  game->export_pgn();
  ASSERT_EQ(english.dialogs_shown.size(), 3u);
  EXPECT_EQ(english.dialogs_shown[0].filter,
            "Game Files (*.zvc *.pgn)|*.zvc;*.pgn|Zelvo Chess File (*.zvc)|*.zvc|PGN File (*.pgn)|*.pgn||");
  EXPECT_EQ(english.dialogs_shown[1].filter, "Zelvo Chess File (*.zvc)|*.zvc||");
  EXPECT_EQ(english.dialogs_shown[2].filter, "PGN File (*.pgn)|*.pgn||");

  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  english.replace_answers.push_back({false, false});
  game->start_new_game();
  ASSERT_EQ(english.replace_questions.size(), 1u);
  const ReplaceQuestion& q = english.replace_questions[0];
  EXPECT_EQ(q.title, "Unsaved Game");
  EXPECT_EQ(q.text, "The game on the board has unsaved moves. Abandon this game?");
  EXPECT_EQ(q.replace_button + "|" + q.keep_button + "|" + q.stop_asking_box, "&Abandon Game|&Cancel|&Don't ask again");
  EXPECT_EQ(ply(), 2);
}

// The PGN the window copies or saves speaks the interface's language in
// its tags; the moves are English letters in every language.
// A PGN file, or the PGN copied, is the same in every language, like every
// other file the game writes.
TEST_F(FilesInEnglish, PgnIsTheSameInEveryLanguage) {
  exchange("e2", "e4", {{sq("e7"), sq("e5")}});
  const std::string english = game->pgn_for_copy();
  game->set_language("tr");
  const std::string turkish = game->pgn_for_copy();
  EXPECT_EQ(english, turkish);
  EXPECT_NE(turkish.find("[White \"Oyuncu\"]\n[Black \"Zelvo Satranç (Kolay)\"]\n"), std::string::npos) << turkish;
  EXPECT_NE(turkish.find("\n1. e4 e5 *\n"), std::string::npos) << turkish;
}

}  // namespace
}  // namespace zelvo::testing
