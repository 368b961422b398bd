// SPDX-License-Identifier: GPL-3.0-or-later
// One whole computer turn at "Kolay" and at "Zor" for every position of the
// suite in bench/positions, and a perft of the same move generator over the
// same positions, in the same run. The search's nodes are its visitor
// calls; the perft's are the generator's visitor calls too (make, recurse,
// take back, count), so the two rates compare like with like.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/computer_turn.h"
#include "records/loaded_game.h"
#include "rules/movegen.h"

namespace {

using namespace zelvo;

// A position as a load leaves it: history, ply counter, live board,
// game_state and castling rights of the last ply.
std::unique_ptr<BoardState> load(const std::string& path) {
  const GameLoad loaded = load_saved_game(path);
  if (!loaded.game) return nullptr;
  return std::make_unique<BoardState>(loaded.game->board);
}

// The cells a turn changes, put back before every iteration.
struct TurnStart {
  BoardArray main_board, work_board, target_mask;
  KingSquares kings;
  std::int16_t game_state;

  explicit TurnStart(const BoardState& s)
      : main_board(s.main_board), work_board(s.work_board), target_mask(s.target_mask), kings(s.kings),
        game_state(s.game_state) {}
  void restore(BoardState& s) const {
    s.main_board = main_board, s.work_board = work_board, s.target_mask = target_mask;
    s.kings = kings, s.game_state = game_state;
  }
};

// Every run works on its own copy of the loaded position, so no run sees
// what another one played.
void computer_turn(benchmark::State& state, std::shared_ptr<const BoardState> loaded, std::int16_t depth) {
  auto s = std::make_unique<BoardState>(*loaded);
  const TurnStart start(*s);
  SearchState ss;
  std::uint64_t visits = 0;
  TurnResult result;
  for (auto _ : state) {
    start.restore(*s);
    ss.level = static_cast<Level>(depth);
    result = computer_move(*s, ss);
    visits += result.visits;
  }
  state.counters["nodes"] = benchmark::Counter(static_cast<double>(visits), benchmark::Counter::kAvgIterations);
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(visits), benchmark::Counter::kIsRate);
  state.SetLabel(result.played ? "played" : "user wins");
}

// Perft with the search's own make and take-back, promotion included.
template <Side S>
void perft(BoardArray& b, int depth, std::uint64_t& nodes) {
  constexpr Side other = S == Side::computer ? Side::user : Side::computer;
  constexpr int far_row = S == Side::computer ? 1 : 8;
  constexpr Code pawn = S == Side::computer ? piece::comp_pawn : piece::user_pawn;
  constexpr Code queen = S == Side::computer ? piece::comp_queen : piece::user_queen;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      const Code code = b(r, c);
      if (!(S == Side::computer ? code > 0 : code < 0)) continue;
      piece_moves<S>(b, c, r, [&](int tc, int tr, int fc, int fr) {
        ++nodes;
        const Code moving = b(fr, fc), captured = b(tr, tc);
        b(tr, tc) = moving;
        b(fr, fc) = piece::empty;
        if (b(far_row, tc) == pawn) b(far_row, tc) = queen;
        if (depth > 1) perft<other>(b, depth - 1, nodes);
        b(fr, fc) = moving;
        b(tr, tc) = captured;
      });
    }
}

void generator_perft(benchmark::State& state, std::shared_ptr<const BoardState> loaded, int depth) {
  BoardArray b = loaded->main_board;
  std::uint64_t nodes = 0;
  for (auto _ : state) perft<Side::computer>(b, depth, nodes);
  state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

// The console report, then the rates of the whole suite: all nodes over all
// time, for each kind of run. Processor time, not wall time: the machine may
// be busy with other work, and the rates should not depend on it.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const std::string kind = name.rfind("perft/", 0) == 0 ? "perft"
                               : name.find("/Zor") != std::string::npos ? "turn Zor"
                                                                        : "turn Kolay";
      const auto nodes = run.counters.find("nodes");
      if (nodes == run.counters.end()) continue;
      Total& t = totals_[kind];
      t.nodes += nodes->second.value * static_cast<double>(run.iterations);
      t.seconds += run.cpu_accumulated_time;
      if (kind != "perft") {
        Total& all = totals_["turn all"];
        all.nodes += nodes->second.value * static_cast<double>(run.iterations);
        all.seconds += run.cpu_accumulated_time;
        turn_seconds_[kind].push_back(run.cpu_accumulated_time / static_cast<double>(run.iterations));
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nsuite totals\n");
    for (const auto& [kind, t] : totals_)
      std::printf("  %-11s %14.0f nodes %9.3f s %12.0f nodes/s\n", kind.c_str(), t.nodes, t.seconds,
                  t.seconds > 0 ? t.nodes / t.seconds : 0.0);
    for (const auto& [kind, times] : turn_seconds_) {
      const double longest = *std::max_element(times.begin(), times.end());
      double sum = 0;
      for (const double x : times) sum += x;
      std::printf("  %-11s mean turn %.4f s, longest %.4f s\n", kind.c_str(), sum / times.size(), longest);
    }
    const auto gen = totals_.find("perft");
    if (gen == totals_.end() || gen->second.nodes == 0) return;
    const double perft_rate = gen->second.nodes / gen->second.seconds;
    for (const char* kind : {"turn Kolay", "turn Zor", "turn all"}) {
      const auto search = totals_.find(kind);
      if (search == totals_.end() || search->second.seconds == 0) continue;
      const double ratio = (search->second.nodes / search->second.seconds) / perft_rate;
      std::printf("  %-11s nodes/s over perft nodes/s: %.2f (%s half)\n", kind, ratio,
                  ratio >= 0.5 ? "at least" : "BELOW");
    }
  }

 private:
  struct Total {
    double nodes = 0, seconds = 0;
  };
  std::map<std::string, Total> totals_;
  std::map<std::string, std::vector<double>> turn_seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(ZELVO_BENCH_POSITIONS))
    if (entry.path().extension() == ".zvc") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::shared_ptr<const BoardState> s = load(path.string());
    if (!s) {
      std::fprintf(stderr, "zelvo-bench: cannot read %s\n", path.string().c_str());
      return 1;
    }
    const std::string name = path.stem().string();
    benchmark::RegisterBenchmark(("turn/" + name + "/Kolay").c_str(), computer_turn, s, std::int16_t{1})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("turn/" + name + "/Zor").c_str(), computer_turn, s, std::int16_t{2})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("perft/" + name + "/4").c_str(), generator_perft, s, 4)
        ->Unit(benchmark::kMillisecond);
  }
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
