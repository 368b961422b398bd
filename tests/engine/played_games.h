// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Games played against the computer at "Zor", kept as move lists, and their
// replay through the same rules the game applies.
//
// One game per line, moves in play order separated by spaces; lines that
// start with '#' are notes. The user's moves are square pairs ("e2e4"). The
// computer's carry what its 6-ply turn found when the game was played:
// "e7e5:BEST:VISITS", with best_score written exactly and the visitor calls
// of the turn. Castling is written as the king's move, a promotion as the
// pawn's move (it becomes a queen, as every pawn on its far row does).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/legality.h"

namespace zelvo::played {

struct ComputerTurn {
  std::string move;
  double best_score = 0;
  std::uint64_t visits = 0;
};

inline std::string square_text(int col, int row) {
  return std::string(1, static_cast<char>('a' + col - 1)) + static_cast<char>('0' + row);
}

inline bool parse_move(const std::string& m, int& fc, int& fr, int& tc, int& tr) {
  if (m.size() < 4) return false;
  fc = m[0] - 'a' + 1, fr = m[1] - '0', tc = m[2] - 'a' + 1, tr = m[3] - '0';
  for (const int v : {fc, fr, tc, tr})
    if (v < 1 || v > 8) return false;
  return true;
}

// A new game as the window starts one: the start position, every castling
// right, ply 0.
inline std::unique_ptr<BoardState> new_game() {
  auto s = std::make_unique<BoardState>();
  init_position(*s);
  init_square_colours(*s);
  s->user_castle = {false, true, true};
  s->comp_castle = {false, true, true};
  s->game_state = 0;
  s->ply = 0;
  return s;
}

// What the game does after each half of an exchange: the next ply, the
// castling rights it leaves, and its layer of the history.
inline void record_ply(BoardState& s) {
  ++s.ply;
  update_castle_rights(s);
  s.board_history[s.ply] = s.main_board;
}

// The user's move through the legality rule; false when it is refused.
inline bool play_user_move(BoardState& s, const std::string& move) {
  int fc, fr, tc, tr;
  if (!parse_move(move, fc, fr, tc, tr)) return false;
  if (apply_user_move_rule(s, square_index(fr, fc), square_index(tr, tc), false) == MoveVerdict::refused) return false;
  promote_far_row_pawns(s.main_board);
  record_ply(s);
  return true;
}

// The computer's move as its turn leaves it on main_board.
inline void play_computer_move(BoardState& s, const std::string& move) {
  int fc = 0, fr = 0, tc = 0, tr = 0;
  if (!parse_move(move, fc, fr, tc, tr)) return;
  BoardArray& b = s.main_board;
  const bool castling = b(fr, fc) == piece::comp_king && fc == 5 && fr == 8 && (tc == 7 || tc == 3);
  move_piece(b, fc, fr, tc, tr);
  if (castling && tc == 7) move_piece(b, 8, 8, 6, 8);
  if (castling && tc == 3) move_piece(b, 1, 8, 4, 8);
  promote_far_row_pawns(b);
  record_ply(s);
}

// The computer's move read from the boards before and after its turn.
inline std::string computer_move_between(const BoardArray& before, const BoardArray& after) {
  using namespace piece;
  if (before(8, 5) == comp_king && after(8, 5) == empty && before(8, 8) == comp_rook && after(8, 7) == comp_king &&
      after(8, 6) == comp_rook && after(8, 8) == empty)
    return "e8g8";
  if (before(8, 5) == comp_king && after(8, 5) == empty && before(8, 1) == comp_rook && after(8, 3) == comp_king &&
      after(8, 4) == comp_rook && after(8, 1) == empty)
    return "e8c8";
  std::string from, to;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      if (before(r, c) > 0 && after(r, c) == empty) from = square_text(c, r);
      if (after(r, c) > 0 && after(r, c) != before(r, c)) to = square_text(c, r);
    }
  return from + to;
}

struct Game {
  std::vector<std::string> tokens;  // as written
};

inline std::vector<Game> read_games(const std::string& path) {
  std::vector<Game> games;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Game g;
    for (std::string w; words >> w;) g.tokens.push_back(w);
    games.push_back(std::move(g));
  }
  return games;
}

inline ComputerTurn parse_computer_turn(const std::string& token) {
  ComputerTurn t;
  const auto a = token.find(':'), b = token.find(':', a + 1);
  t.move = token.substr(0, a);
  t.best_score = std::strtod(token.c_str() + a + 1, nullptr);
  t.visits = std::strtoull(token.c_str() + b + 1, nullptr, 10);
  return t;
}

inline std::string computer_turn_text(const std::string& move, double best_score, std::uint64_t visits) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s:%.17g:%llu", move.c_str(), best_score, static_cast<unsigned long long>(visits));
  return buf;
}

// Replays a game; before each computer move, at_turn(s, turn) sees the
// position the computer had to move in. Returns false if a user move is
// refused (the file does not match the rules).
template <class AtTurn>
bool replay(const Game& g, AtTurn&& at_turn) {
  auto s = new_game();
  for (std::size_t i = 0; i < g.tokens.size(); ++i) {
    if (i % 2 == 0) {
      if (!play_user_move(*s, g.tokens[i])) return false;
    } else {
      const ComputerTurn t = parse_computer_turn(g.tokens[i]);
      at_turn(static_cast<const BoardState&>(*s), t);
      play_computer_move(*s, t.move);
    }
  }
  return true;
}

}  // namespace zelvo::played
