// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmark's positions as saved-game files. Openings are played
// from the start position move by move; later positions are set up as the
// last layer of a short history whose earlier layers hold the start, with
// the ply counter chosen so that the computer is to move in the phase the
// position belongs to. Run it once when the suite changes:
//   zelvo-bench-positions bench/positions

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/pieces.h"
#include "records/saved_game.h"

namespace {

using namespace zelvo;

using Diagram = std::array<std::string_view, 8>;

// A diagram's letter ('.' for an empty square) as a piece code.
Code code_of(char ch) {
  const PieceInfo* p = find_fen_letter(ch);
  return p ? p->code : piece::empty;
}

struct History {
  std::array<BoardArray, max_ply + 1> layers{};
  PlyRecords records{};
  int n = 0;
};

std::unique_ptr<History> start_history() {
  auto h = std::make_unique<History>();
  BoardState s;
  init_position(s);
  h->layers[0] = s.board_history[0];
  for (auto& r : h->records) r = PlyRecord{true, true, true, true, 0, 0.0, 0.0};
  return h;
}

// Plays moves like "e2e4" from the start, one ply each, and records them.
std::unique_ptr<History> opening(const std::vector<std::string_view>& moves) {
  auto h = start_history();
  BoardArray b = h->layers[0];
  for (const auto m : moves) {
    move_piece(b, m[0] - 'a' + 1, m[1] - '0', m[2] - 'a' + 1, m[3] - '0');
    h->layers[++h->n] = b;
  }
  return h;
}

// The diagram (row 8 first; the user's pieces in capitals) as layer n.
std::unique_ptr<History> set_up(const Diagram& rows, int n, bool comp_castle, bool user_castle) {
  auto h = start_history();
  h->n = n;
  for (int k = 1; k <= n; ++k) h->layers[k] = h->layers[0];
  BoardArray& b = h->layers[n];
  for (int i = 0; i < 8; ++i)
    for (int c = 1; c <= 8; ++c) b(8 - i, c) = code_of(rows[i][c - 1]);
  for (int k = 1; k <= n; ++k) {
    h->records[k].comp_castle1 = h->records[k].comp_castle2 = comp_castle;
    h->records[k].user_castle1 = h->records[k].user_castle2 = user_castle;
  }
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "bench/positions";
  struct Entry {
    const char* name;
    std::unique_ptr<History> history;
  };
  Entry suite[] = {
      {"o1_king_pawn", opening({"e2e4"})},
      {"o2_queens_gambit", opening({"d2d4", "d7d5", "c2c4"})},
      {"o3_sicilian", opening({"e2e4", "c7c5", "g1f3", "d7d6", "d2d4"})},
      {"o4_spanish", opening({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4"})},
      {"m1_italian",
       set_up({"r.bq.rk.", "ppp..ppp", "..np.n..", "..b.p...", "..B.P...", "..PP.N..", "PP...PPP", "RNBQR.K."},
              13, false, false)},
      {"m2_closed_centre",
       set_up({"r.bq.rk.", "pp.nbppp", "..p.pn..", "...p....", "..PP.B..", "..NBPN..", "PP...PPP", "R..QK..R"},
              15, false, true)},
      {"m3_open_files",
       set_up({"r...r.k.", "pp.q.ppp", "..n..n..", "...p....", "...P.B..", "..N..N..", "PP..QPPP", "R....RK."},
              21, false, false)},
      {"m4_few_pieces",
       set_up({"......k.", "r....ppp", "..b.p...", "........", "...N....", "....P...", "R....PPP", "......K."},
              31, false, false)},
      {"e1_rook_against_pawn",
       set_up({"........", "....k...", "........", "...p....", "........", "........", "....K...", "R......."},
              51, false, false)},
      {"e2_pawn_race",
       set_up({"........", "ppp..k..", "........", "........", "........", "........", "PPP..K..", "........"},
              41, false, false)},
      {"e3_queen_and_rook",
       set_up({"...q..k.", ".....ppp", "........", "........", "........", "........", ".....PPP", "...R..K."},
              45, false, false)},
      {"e4_minor_pieces",
       set_up({"........", "..k.....", "..p.b...", "........", "...N.P..", "........", "....K...", "........"},
              61, false, false)},
      {"x_many_moves",
       set_up({"...q....", ".q....q.", "....q...", "..q....r", "q....q..", "...q....", ".q....rP", ".k.bbnnK"},
              41, false, false)},
  };
  for (auto& e : suite) {
    const std::string path = dir + "/" + e.name + ".zvc";
    if (!write_game_file(path, e.history->n, e.history->layers, e.history->records)) {
      std::fprintf(stderr, "zelvo-bench-positions: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
