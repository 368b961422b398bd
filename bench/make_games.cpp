// SPDX-License-Identifier: GPL-3.0-or-later
// Plays games between the chess program the benchmark compares with (the
// user's side, White) and the computer at "Zor" (Black), and writes them as
// move lists with what each computer turn found. The engine tests replay
// them; the side-by-side benchmark takes its positions from them.
//   zelvo-make-games OUT.txt GAMES SEED [PROGRAM]
// The program's moves vary with the seed: each game draws its search depth
// (1 to 4) and the user's first two moves are drawn from common openings.

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/computer_turn.h"
#include "fen.h"
#include "played_games.h"
#include "rules/movegen.h"
#include "uci_engine.h"

namespace {

using namespace zelvo;

// Every user move the legality rule accepts, in generator order.
std::vector<std::string> accepted_user_moves(const BoardState& s) {
  std::vector<std::string> moves;
  BoardArray b = s.main_board;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      piece_moves<Side::user>(b, c, r, [&](int tc, int tr, int fc, int fr) {
        const std::string m = played::square_text(fc, fr) + played::square_text(tc, tr);
        auto trial = std::make_unique<BoardState>(s);
        if (played::play_user_move(*trial, m)) moves.push_back(m);
      });
  for (const char* castle : {"e1g1", "e1c1"}) {
    auto trial = std::make_unique<BoardState>(s);
    if (played::play_user_move(*trial, castle)) moves.push_back(castle);
  }
  return moves;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: zelvo-make-games OUT.txt GAMES SEED [PROGRAM]\n");
    return 2;
  }
  const std::string out_path = argv[1];
  const int games = std::atoi(argv[2]);
  std::mt19937 rng(static_cast<unsigned>(std::atoi(argv[3])));
  const std::string program = argc > 4 ? argv[4] : "/usr/games/gnuchess";

  bench::UciEngine engine({program, "--uci"});
  engine.send("uci");
  engine.wait_for("uciok");
  engine.send("setoption name OwnBook value false");
  engine.sync();

  FILE* out = std::fopen(out_path.c_str(), "w");
  if (!out) return 1;
  std::fprintf(out, "# Games of the computer at \"Zor\" (Black) against another program (White).\n");
  const std::vector<std::string> firsts = {"e2e4", "d2d4", "c2c4", "g1f3", "e2e3", "b1c3", "f2f4", "g2g3"};
  const std::vector<std::string> seconds = {"g1f3", "b1c3", "d2d4", "e2e4", "c2c4", "f1c4", "d2d3", "h2h3"};
  int positions = 0;
  for (int g = 0; g < games; ++g) {
    const int depth = 1 + static_cast<int>(rng() % 4);
    auto s = played::new_game();
    SearchState ss;
    ss.level = Level::hard;
    engine.send("ucinewgame");
    engine.sync();
    std::string line;
    while (s->ply < 160) {
      // The user's move: an opening move early on, else the program's choice,
      // else the first move the rules accept.
      std::string move;
      if (s->ply == 0) move = firsts[rng() % firsts.size()];
      else if (s->ply == 2) move = seconds[rng() % seconds.size()];
      else {
        engine.send("position fen " + bench::fen(*s, false));
        engine.send("go depth " + std::to_string(depth));
        const std::string best = engine.wait_for("bestmove");
        move = best.substr(9, 4);
      }
      if (!played::play_user_move(*s, move)) {
        const auto moves = accepted_user_moves(*s);
        if (moves.empty()) break;
        move = moves[rng() % moves.size()];
        played::play_user_move(*s, move);
      }
      line += (line.empty() ? "" : " ") + move;

      const BoardArray before = s->main_board;
      const TurnResult turn = computer_move(*s, ss);
      if (!turn.played || turn.fallback || computer_has_won(*s)) {
        // The game is decided; the last user move stays without an answer.
        break;
      }
      const std::uint64_t visits = ss.visits;
      ss.visits = 0;
      const std::string reply = played::computer_move_between(before, s->main_board);
      line += " " + played::computer_turn_text(reply, ss.best_score, visits);
      ++positions;
      // The game's own record of the computer's ply, from the move as written.
      const BoardArray after = s->main_board;
      s->main_board = before;
      played::play_computer_move(*s, reply);
      if (s->main_board != after) {
        std::fprintf(stderr, "zelvo-make-games: %s does not replay as played\n", reply.c_str());
        return 1;
      }
    }
    // An odd token count means a last user move without an answer: drop it.
    auto cut = line.rfind(' ');
    int tokens = 1;
    for (char ch : line) tokens += ch == ' ';
    if (tokens % 2 == 1 && cut != std::string::npos) line.resize(cut);
    std::fprintf(out, "%s\n", line.c_str());
    std::fprintf(stderr, "game %d: depth %d, %d plies, %d positions so far\n", g + 1, depth, tokens, positions);
  }
  std::fclose(out);
  return 0;
}
