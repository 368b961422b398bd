// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game without a window: headless ports in a folder of its own, an event
// log, and a computer whose answers the test writes down in advance.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/headless_ports.h"
#include "records/saved_game.h"
#include "rules/legality.h"
#include "support/framed_board.h"
#include "game/texts.h"

namespace zelvo::testing {

namespace fs = std::filesystem;

using test::sq;

// The computer's turn as the engine hands it to the game, playing the moves
// the test queued instead of searching; the game shows it as it shows every
// turn. A turn with no moves queued is a turn that finds nothing: the user
// has won.
struct ScriptedComputer {
  // Each turn: piece moves (from, to) applied in order, so a castling is two.
  std::deque<std::vector<std::pair<int, int>>> turns;
  int turns_played = 0;

  // The next turn plays a move (the game asks before it runs).
  bool will_answer() const { return !turns.empty() && !turns.front().empty(); }

  TurnResult operator()(BoardState& s, SearchState&, const TurnProgressCallback& progress) {
    ++turns_played;
    progress({TurnProgress::Stage::started});
    progress({TurnProgress::Stage::finished});
    TurnResult result;
    if (turns.empty() || turns.front().empty()) {
      if (!turns.empty()) turns.pop_front();
      result.user_won = true;
      return result;
    }
    const BoardArray before = s.main_board;
    for (auto [from, to] : turns.front())
      move_piece(s.main_board, index_col(from), index_row(from), index_col(to), index_row(to));
    turns.pop_front();
    promote_far_row_pawns(s.main_board);
    result.played = true;
    result.move = computer_move_squares(before, s.main_board);
    result.gave_check = user_in_check(s, s.main_board);
    copy_board(s.work_board, s.main_board);
    if (!user_has_safe_move(s)) {
      result.user_mated = true;
      s.game_state = state_user_mated;
    }
    return result;
  }
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("zelvo-game-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform.dir = dir.string();
    game = std::make_unique<Game>(&platform, &platform, &sound, &music);
    game->set_event_log(&events);
  }
  void TearDown() override {
    game.reset();
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }

  // Start-up with the scripted computer in place.
  void start() {
    game->set_computer_turn(
        [this](BoardState& b, SearchState& s, const TurnProgressCallback& p) { return computer(b, s, p); },
        [this](const BoardState&) { return computer.will_answer(); });
    game->start_up();
    game->window_activated();
    events.clear();
  }

  // The user's move from `from` to `to`, as every way of moving plays it.
  MoveOutcome drag(int from, int to) { return game->play_move(from, to); }
  // A user move answered by the scripted computer's move.
  void exchange(const char* from, const char* to, std::vector<std::pair<int, int>> answer) {
    computer.turns.push_back(std::move(answer));
    drag(sq(from), sq(to));
  }

  Code at(const char* name) const { return piece_at(game->position(), sq(name)); }
  int ply() const { return game->position().ply; }
  const std::vector<std::string>& list() const { return game->view_model().messages; }
  std::vector<std::string> take_events() { return std::exchange(events, {}); }

  // Writes a game whose last ply N shows `position`, with `state` recorded
  // for it, and returns the file's path. The earlier layers are the start.
  std::string write_game(const std::string& name, int n, const BoardArray& position,
                         std::int16_t state = 0) {
    BoardState s;
    init_position(s);
    PlyRecords records{};
    for (int p = 0; p <= n; ++p) {
      s.board_history[static_cast<std::size_t>(p)] = s.board_history[0];
      records[static_cast<std::size_t>(p)].user_castle1 = records[static_cast<std::size_t>(p)].user_castle2 = true;
      records[static_cast<std::size_t>(p)].comp_castle1 = records[static_cast<std::size_t>(p)].comp_castle2 = true;
    }
    s.board_history[static_cast<std::size_t>(n)] = position;
    records[static_cast<std::size_t>(n)].game_state = state;
    const std::string path = (dir / name).string();
    EXPECT_TRUE(write_game_file(path, n, s.board_history, records));
    return path;
  }

  // A framed board holding only the given pieces.
  static BoardArray position(std::initializer_list<std::pair<const char*, Code>> pieces) {
    return test::framed_board(pieces);
  }

  fs::path dir;
  HeadlessPlatform platform;
  RecordingSoundPlayer sound;
  RecordingMusicPlayer music;
  std::vector<std::string> events;
  ScriptedComputer computer;
  std::unique_ptr<Game> game;
};

}  // namespace zelvo::testing
