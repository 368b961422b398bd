// SPDX-License-Identifier: GPL-3.0-or-later
// "Aç", "Farklı Kaydet", "Hızlı Yükle" and "Hızlı Kaydet".

#include <fstream>
#include <iterator>

#include "game_fixture.h"

namespace zelvo::testing {
namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SavedGames : public GameTest {
 protected:
  // Two exchanges that cost the computer its kingside castling right.
  void play_some() {
    exchange("e2", "e4", {{sq("h7"), sq("h5")}});
    exchange("d2", "d4", {{sq("h8"), sq("h6")}});
  }

  // Everything a failed load must leave alone.
  struct Snapshot {
    BoardState board;
    PlyRecords records;
    std::vector<std::string> list;
    ScrollBar bar;
    std::string saat;
    double time_comp = 0;
  };
  std::unique_ptr<Snapshot> snapshot() const {
    auto s = std::make_unique<Snapshot>();
    s->board = game->position();
    s->records = game->ply_records();
    s->list = game->view_model().messages;
    s->bar = game->view_model().history_bar;
    s->saat = game->view_model().clock_text;
    s->time_comp = game->clock().computer_seconds();
    return s;
  }
  void expect_unchanged(const Snapshot& s) const {
    EXPECT_EQ(game->position().main_board, s.board.main_board);
    EXPECT_TRUE(game->position().board_history == s.board.board_history);
    EXPECT_EQ(game->position().ply, s.board.ply);
    EXPECT_EQ(game->position().game_state, s.board.game_state);
    EXPECT_EQ(game->position().comp_castle, s.board.comp_castle);
    EXPECT_EQ(game->view_model().messages, s.list);
    EXPECT_EQ(game->view_model().history_bar.max, s.bar.max);
    EXPECT_EQ(game->view_model().history_bar.value, s.bar.value);
    EXPECT_EQ(game->view_model().clock_text, s.saat);
    EXPECT_EQ(game->clock().computer_seconds(), s.time_comp);
  }
};

TEST_F(SavedGames, SaveAsAndOpenRoundTrip) {
  start();
  platform.clock_step = 2;
  play_some();
  const std::string path = (dir / "game.zvc").string();
  platform.dialog_answers.push_back(path);
  game->save_game_as();
  ASSERT_EQ(platform.dialogs_shown.size(), 1u);
  EXPECT_EQ(platform.dialogs_shown[0].filter, "Zelvo Satranç Dosyası (*.zvc)|*.zvc||");
  EXPECT_EQ(platform.dialogs_shown[0].default_extension, "zvc");
  const std::string text = read_file(path);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 149 * 5);

  const auto saved = snapshot();
  game->start_new_game();
  game->clock_tick();
  game->clock_tick();
  platform.dialog_answers.push_back(path);
  game->open_game();
  EXPECT_EQ(game->game_path(), path);
  EXPECT_EQ(ply(), 4);
  EXPECT_EQ(game->view_model().history_bar.max, 4);
  EXPECT_EQ(game->view_model().history_bar.value, 4);
  EXPECT_EQ(game->position().main_board, saved->board.main_board);
  for (int p = 0; p <= 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(game->position().board_history[static_cast<std::size_t>(p)], saved->board.board_history[static_cast<std::size_t>(p)]);
    EXPECT_EQ(game->ply_records()[static_cast<std::size_t>(p)].game_state, saved->records[static_cast<std::size_t>(p)].game_state);
    EXPECT_EQ(game->ply_records()[static_cast<std::size_t>(p)].comp_castle1, saved->records[static_cast<std::size_t>(p)].comp_castle1);
  }
  EXPECT_FALSE(game->position().comp_castle[1]);
  EXPECT_TRUE(game->position().comp_castle[2]);
  EXPECT_EQ(game->clock().computer_seconds(), 0);  // times are not saved
  // Open announces nothing; the clock is the opened game's, which the file
  // does not keep, so it starts again.
  EXPECT_EQ(list(), (std::vector<std::string>{"Zelvo Satranç Başladı."}));
  EXPECT_EQ(game->view_model().clock_text, "00:00");
  // Play goes on from ply 4.
  exchange("g1", "f3", {{sq("g8"), sq("f6")}});
  EXPECT_EQ(ply(), 6);
}

TEST_F(SavedGames, NewGameSavesAs150Lines) {
  start();
  game->quick_save();
  const std::string text = read_file(dir / "ZelvoSatranc.dat");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 150);
  EXPECT_EQ(text.substr(0, 4), " 0\r\n");
}

TEST_F(SavedGames, CancelledDialogsChangeNothing) {
  start();
  play_some();
  const auto before = snapshot();
  game->open_game();
  game->save_game_as();
  EXPECT_EQ(platform.dialogs_shown.size(), 2u);
  expect_unchanged(*before);
  EXPECT_TRUE(fs::is_empty(dir));
}

// A load reads and checks the whole file first: a missing or damaged file
// leaves the game in progress exactly as it was, for "Aç" and for F11.
TEST_F(SavedGames, DamagedFilesChangeNothing) {
  start();
  play_some();
  game->quick_save();
  const std::string good = read_file(dir / "ZelvoSatranc.dat");
  exchange("g1", "f3", {{sq("g8"), sq("f6")}});
  game->move_list_tick();
  game->clock_tick();

  auto lines_replaced = [&](std::size_t line, const std::string& value) {
    std::string text = good;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < line; ++i) pos = text.find('\n', pos) + 1;
    text.replace(pos, text.find('\r', pos) - pos, value);
    return text;
  };
  struct Case {
    const char* name;
    std::optional<std::string> content;  // nullopt: no file at all
    const char* reason;
  };
  const Case cases[] = {
      {"missing", std::nullopt, "dosya bulunamadı ya da açılamadı"},
      {"empty", std::string(), "dosya eksik, yarıda kesilmiş"},
      {"ends early", good.substr(0, good.size() / 2), "dosya eksik, yarıda kesilmiş"},
      {"not a number", lines_replaced(200, "abc"), "dosyada oyuna ait olmayan bir değer var"},
      {"count above 500", lines_replaced(0, " 501"), "dosyadaki hamle sayısı geçersiz"},
      {"negative count", lines_replaced(0, "-1"), "dosyadaki hamle sayısı geçersiz"},
  };
  const fs::path quick = dir / "ZelvoSatranc.dat";
  const std::string failed = "Açılamadı: “" + quick.string() + "” okunamadı: ";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(quick);
    if (c.content) std::ofstream(quick, std::ios::binary) << *c.content;
    const auto before = snapshot();
    platform.errors_shown.clear();
    game->quick_load();
    expect_unchanged(*before);
    platform.dialog_answers.push_back(quick.string());
    game->open_game();
    expect_unchanged(*before);
    // One line each: the file and why. A quick load with no quick save at
    // all says just that.
    const std::string quick_load = c.content ? failed + c.reason + "." : "Kayıt yok: Hızlı kaydedilmiş bir oyun yok.";
    EXPECT_EQ(platform.errors_shown, (std::vector<std::string>{quick_load, failed + c.reason + "."}));
  }
}

TEST_F(SavedGames, QuickSaveAndQuickLoad) {
  start();
  play_some();
  game->quick_save();
  exchange("g1", "f3", {{sq("g8"), sq("f6")}});
  game->move_list_tick();
  game->clock_tick();
  game->clock_tick();
  EXPECT_EQ(list().size(), 3u + 3u);  // three turns announced, one tick lists the last

  game->quick_load();
  EXPECT_EQ(ply(), 4);
  EXPECT_EQ(at("g1"), piece::user_knight);
  // A quick load is a new game first: the list and the clock start again.
  EXPECT_EQ(list(), (std::vector<std::string>{"Zelvo Satranç Başladı."}));
  game->clock_tick();
  EXPECT_EQ(game->view_model().clock_text, "00:00");
}

TEST_F(SavedGames, LoadedGameOverStaysOver) {
  start();
  BoardState s;
  init_position(s);
  platform.dialog_answers.push_back(write_game("over.zvc", 6, s.main_board, 9));
  game->open_game();
  EXPECT_EQ(game->position().game_state, 9);
  events.clear();
  drag(sq("e2"), sq("e4"));
  EXPECT_EQ(events, (std::vector<std::string>{"sound:adim.wav", "announce3", "sound:bkazandi.wav"}));
}

TEST_F(SavedGames, FailedSavesAreReported) {
  start();
  play_some();
  const std::string lost = (dir / "no such folder" / "game.zvc").string();
  platform.dialog_answers.push_back(lost);
  events.clear();
  game->save_game_as();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(fs::exists(dir / "no such folder"));
  EXPECT_EQ(ply(), 4);
  // A quick save over a folder where its file should be.
  fs::create_directory(dir / "ZelvoSatranc.dat");
  game->quick_save();
  EXPECT_EQ(platform.errors_shown,
            (std::vector<std::string>{"Kaydedilemedi: “" + lost + "” kaydedilemedi: klasör yok.",
                                      "Kaydedilemedi: “" + (dir / "ZelvoSatranc.dat").string() +
                                          "” kaydedilemedi: bu bir klasör."}));
  EXPECT_TRUE(fs::is_directory(dir / "ZelvoSatranc.dat"));
}

// The game on the board at exit comes back with "Son Oyuna Devam Et", and
// the quick save is left alone.
TEST_F(SavedGames, LastGameKeptAtExit) {
  start();
  play_some();
  game->quick_save();
  const std::string quick = read_file(dir / "ZelvoSatranc.dat");
  exchange("g1", "f3", {{sq("g8"), sq("f6")}});
  game->step_back();  // the game as on the board, viewed ply and all
  const BoardState played = game->position();
  game->exit_game();
  EXPECT_EQ(read_file(dir / "ZelvoSatranc.dat"), quick);
  EXPECT_EQ(game->autosave_file(), (dir / "ZelvoSatrancSonOyun.dat").string());
  ASSERT_TRUE(fs::exists(game->autosave_file()));

  game = std::make_unique<Game>(&platform, &platform, &sound, &music);
  game->set_event_log(&events);
  start();
  game->resume_last_game();
  EXPECT_EQ(ply(), 5);
  EXPECT_EQ(game->view_model().history_bar.max, 5);
  EXPECT_EQ(game->position().main_board, played.main_board);
  for (int p = 0; p <= 5; ++p) EXPECT_EQ(game->position().board_history[static_cast<std::size_t>(p)], played.board_history[static_cast<std::size_t>(p)]);
  EXPECT_EQ(game->position().comp_castle, played.comp_castle);
  EXPECT_TRUE(platform.errors_shown.empty());

  fs::remove(game->autosave_file());
  game->resume_last_game();
  EXPECT_EQ(ply(), 5);
  EXPECT_EQ(platform.errors_shown,
            (std::vector<std::string>{"Kayıt yok: Devam edilecek bir oyun yok: son çıkışta kaydedilmiş oyun bulunamadı."}));
}

// "Aç" and the history steps give the status box and the frames what fits
// the game now on view.
TEST_F(SavedGames, LoadsAndStepsResetTheBoxAndFrames) {
  start();
  play_some();
  game->move_list_tick();
  ASSERT_TRUE(game->view_model().computer_from_marker.visible);
  ASSERT_TRUE(game->view_model().user_from_marker.visible);
  drag(sq("a2"), sq("a5"));  // refused
  EXPECT_EQ(game->view_model().status_kind, StatusKind::refused);
  // Checkmate on the last ply of the file, check one ply earlier.
  const auto mated = position({{"h1", piece::user_king}, {"g2", piece::comp_queen}, {"g3", piece::comp_king}});
  BoardState s;
  init_position(s);
  const auto path = write_game("mated.zvc", 6, mated, 9);
  platform.dialog_answers.push_back(path);
  game->open_game();
  EXPECT_FALSE(game->view_model().computer_from_marker.visible);
  EXPECT_FALSE(game->view_model().user_from_marker.visible);
  EXPECT_EQ(game->view_model().status_text, "Şah-Mat Bilgisayar Kazandı.");
  EXPECT_EQ(game->view_model().status_kind, StatusKind::end);
  game->step_back();  // the start position
  EXPECT_EQ(game->view_model().status_text, "Sıra Sizde");
  game->show_ply(6);
  EXPECT_EQ(game->view_model().status_kind, StatusKind::end);
  game->start_new_game();
  EXPECT_EQ(game->view_model().status_text, "Sıra Sizde");
  EXPECT_EQ(game->view_model().status_kind, StatusKind::normal);
}

}  // namespace
}  // namespace zelvo::testing
