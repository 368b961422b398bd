// SPDX-License-Identifier: GPL-3.0-or-later
// Side by side, in one run: the computer's whole "Zor" turn and another
// chess program's fixed-depth search, on the same positions from played
// games, each timed several times. Everything is loaded and replayed before
// the first timing; the program runs as one long-running process.
//   zelvo-versus GAMES.txt [--positions N] [--rounds R] [--depth D] [--threads T] [--program PATH]
//
// Our time: computer_move alone, from the position after the user's move to
// the move on the board. Its time: from sending the position and "go depth
// D" to reading "bestmove", its own book off and its hash cleared before
// every search (a new game, untimed), so no search inherits another's work.
// Rounds alternate the two over all positions, so a busy spell on the
// machine falls on both.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/computer_turn.h"
#include "fen.h"
#include "played_games.h"
#include "uci_engine.h"

namespace {

using namespace zelvo;
using Clock = std::chrono::steady_clock;

struct Position {
  std::unique_ptr<BoardState> state;
  std::string fen;
  std::string label;
  std::vector<double> ours, theirs;  // milliseconds
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The nearest-rank percentile.
double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  std::size_t rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zelvo-versus GAMES.txt [--positions N] [--rounds R] [--depth D] [--threads T] [--program PATH]\n");
    return 2;
  }
  int wanted = 30, rounds = 3, depth = 6, threads = 0;
  std::string program = "/usr/games/gnuchess";
  for (int i = 2; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--positions")) wanted = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--rounds")) rounds = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--depth")) depth = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--program")) program = argv[i + 1];
    else if (!std::strcmp(argv[i], "--threads")) threads = std::atoi(argv[i + 1]);
  }

  // Every position where the computer was to move, then an even spread of them.
  std::vector<Position> all;
  const auto games = played::read_games(argv[1]);
  for (std::size_t g = 0; g < games.size(); ++g) {
    const bool ok = played::replay(games[g], [&](const BoardState& s, const played::ComputerTurn&) {
      Position p;
      p.state = std::make_unique<BoardState>(s);
      p.fen = bench::fen(s, true);
      p.label = "g" + std::to_string(g + 1) + "/ply" + std::to_string(s.ply);
      all.push_back(std::move(p));
    });
    if (!ok) {
      std::fprintf(stderr, "zelvo-versus: game %zu does not replay\n", g + 1);
      return 1;
    }
  }
  if (all.empty()) return 1;
  std::vector<Position> positions;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(wanted), all.size());
  for (std::size_t k = 0; k < n; ++k) positions.push_back(std::move(all[k * all.size() / n]));

  // "--program none" times our turns alone (for profiles).
  std::unique_ptr<bench::UciEngine> engine;
  if (program != "none") {
    engine = std::make_unique<bench::UciEngine>(std::vector<std::string>{program, "--uci"});
    engine->send("uci");
    engine->wait_for("uciok");
    engine->send("setoption name OwnBook value false");
    engine->sync();
  }

  SearchState ss;  // one for the whole run, as the game keeps one
  ss.threads = threads;
  for (int round = 0; round < rounds; ++round) {
    for (Position& p : positions) {
      auto s = std::make_unique<BoardState>(*p.state);
      ss.level = Level::hard;
      const auto t0 = Clock::now();
      computer_move(*s, ss);
      const auto t1 = Clock::now();
      p.ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());

      if (!engine) {
        p.theirs.push_back(1);
        continue;
      }
      engine->send("ucinewgame");
      engine->sync();
      const auto u0 = Clock::now();
      engine->send("position fen " + p.fen);
      engine->send("go depth " + std::to_string(depth));
      engine->wait_for("bestmove");
      const auto u1 = Clock::now();
      p.theirs.push_back(std::chrono::duration<double, std::milli>(u1 - u0).count());
    }
  }

  std::printf("%-14s %-62s %26s %26s %7s\n", "position", "fen", "ours ms (3 runs)", "theirs ms (3 runs)", "ratio");
  std::vector<double> ours, theirs;
  for (const Position& p : positions) {
    std::string a, b;
    char buf[32];
    for (double t : p.ours) std::snprintf(buf, sizeof buf, " %7.2f", t), a += buf;
    for (double t : p.theirs) std::snprintf(buf, sizeof buf, " %7.2f", t), b += buf;
    const double mo = median(p.ours), mt = median(p.theirs);
    ours.push_back(mo);
    theirs.push_back(mt);
    std::printf("%-14s %-62s %26s %26s %7.2f\n", p.label.c_str(), p.fen.c_str(), a.c_str(), b.c_str(), mo / mt);
  }
  const double om = median(ours), tm = median(theirs);
  const double op = percentile(ours, 90), tp = percentile(theirs, 90);
  const double ow = *std::max_element(ours.begin(), ours.end()), tw = *std::max_element(theirs.begin(), theirs.end());
  std::printf("\n%zu positions, %d rounds; per position the median of its rounds\n", positions.size(), rounds);
  std::printf("%-8s %10s %10s %10s\n", "", "ours ms", "theirs ms", "ratio");
  std::printf("%-8s %10.2f %10.2f %10.2f\n", "median", om, tm, om / tm);
  std::printf("%-8s %10.2f %10.2f %10.2f\n", "p90", op, tp, op / tp);
  std::printf("%-8s %10.2f %10.2f %10.2f\n", "worst", ow, tw, ow / tw);
  return 0;
}
