// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's speed on the played games (tests/engine/played_games.txt):
// a hint in every position where the user was to move, timed one by one in
// processor time (the median and the 90th percentile are reported as
// counters), and the review of a 40-move game in wall time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "coach/coach.h"
#include "played_games.h"

namespace {

using namespace zelvo;

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Every position of the played games with the user to move, as the game
// holds it: the live board, the history behind it and the rights.
std::vector<std::shared_ptr<const BoardState>> user_positions() {
  std::vector<std::shared_ptr<const BoardState>> out;
  for (const played::Game& g : played::read_games(ZELVO_PLAYED_GAMES)) {
    auto s = played::new_game();
    out.push_back(std::make_shared<BoardState>(*s));
    for (std::size_t i = 0; i < g.tokens.size(); ++i) {
      if (i % 2 == 0) {
        if (!played::play_user_move(*s, g.tokens[i])) break;
      } else {
        played::play_computer_move(*s, played::parse_computer_turn(g.tokens[i]).move);
        out.push_back(std::make_shared<BoardState>(*s));
      }
    }
  }
  return out;
}

void hints(benchmark::State& state) {
  const auto positions = user_positions();
  coach::Coach coach;
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (const auto& p : positions) {
      const double start = cpu_ms();
      benchmark::DoNotOptimize(coach.hint(*p));
      times.push_back(cpu_ms() - start);
    }
  }
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) { return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))]; };
  state.counters["positions"] = static_cast<double>(times.size());
  state.counters["median_ms"] = at(0.5);
  state.counters["p90_ms"] = at(0.9);
  state.counters["max_ms"] = times.back();
}
BENCHMARK(hints)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first game cut to its first 40 moves of each side.
struct Forty {
  std::unique_ptr<BoardHistory> history = std::make_unique<BoardHistory>();
  std::unique_ptr<PlyRecords> records = std::make_unique<PlyRecords>();
  int n = 0;
};

Forty forty_moves() {
  Forty f;
  const auto games = played::read_games(ZELVO_PLAYED_GAMES);
  auto s = played::new_game();
  const auto keep = [&] {
    (*f.history)[static_cast<std::size_t>(s->ply)] = s->main_board;
    PlyRecord& r = (*f.records)[static_cast<std::size_t>(s->ply)];
    r.user_castle1 = s->user_castle[1], r.user_castle2 = s->user_castle[2];
    r.comp_castle1 = s->comp_castle[1], r.comp_castle2 = s->comp_castle[2];
  };
  keep();
  // The longest game gives the most moves to choose from.
  const auto& g = *std::max_element(games.begin(), games.end(),
                                    [](const auto& a, const auto& b) { return a.tokens.size() < b.tokens.size(); });
  for (std::size_t i = 0; i < g.tokens.size() && s->ply < 80; ++i) {
    if (i % 2 == 0) {
      if (!played::play_user_move(*s, g.tokens[i])) break;
    } else {
      played::play_computer_move(*s, played::parse_computer_turn(g.tokens[i]).move);
    }
    keep();
  }
  f.n = s->ply;
  return f;
}

void review(benchmark::State& state) {
  const Forty game = forty_moves();
  coach::Coach coach;
  std::size_t moves = 0;
  for (auto _ : state) moves = coach.review(*game.history, *game.records, game.n).size();
  state.counters["user_moves"] = static_cast<double>(moves);
}
BENCHMARK(review)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime()->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
