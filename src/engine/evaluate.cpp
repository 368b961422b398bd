// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/evaluate.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "rules/legality.h"

namespace zelvo {

namespace {

using namespace piece;
constexpr Code user_king_code = piece::user_king;
constexpr Code comp_king_code = piece::comp_king;

// The fractions the terms add are fixed by the square and, in phases 6 and
// 7, by the offset from a king. They are worked out once, by the very
// expressions the terms are written with, so a value read from a table is
// the same double the expression gives; the sum then takes them in the
// same order as ever.
double distance(double x, double y, int c, int r) {
  const double dx = x - c, dy = y - r;
  return std::sqrt(dx * dx + dy * dy);
}

struct Fractions {
  // Phase 5: 1 / (distance from the middle of row 8 + 1), by square.
  std::array<std::array<double, 9>, 9> from_back_row_middle{};
  // Phase 5: 1 / (|3.5 - r| + 1), by row.
  std::array<double, 9> from_middle_row{};
  // Phases 6 and 7: 3 / r and 15 / r, by row.
  std::array<double, 9> three_by_row{}, fifteen_by_row{};
  // Phases 6 and 7, by offset (dx, dy) + 8 from a king on a whole square:
  // 1 / (distance + 1) and .5 / (distance + 2).
  std::array<std::array<double, 17>, 17> near{}, near_half{};

  Fractions() {
    for (int r = 1; r <= 8; ++r) {
      for (int c = 1; c <= 8; ++c) from_back_row_middle[r][c] = 1 / (distance(4.5, 8, c, r) + 1);
      from_middle_row[r] = 1 / (std::abs(3.5 - r) + 1);
      three_by_row[r] = 3.0 / r;
      fifteen_by_row[r] = 15.0 / r;
    }
    for (int dx = -8; dx <= 8; ++dx)
      for (int dy = -8; dy <= 8; ++dy) {
        const double d = distance(dx, dy, 0, 0);
        near[dx + 8][dy + 8] = 1 / (d + 1);
        near_half[dx + 8][dy + 8] = .5 / (d + 2);
      }
  }
};

const Fractions& fractions() {
  static const Fractions table;
  return table;
}

// Distances from the stored king squares. locate_kings only ever stores
// whole squares 1..8 (0 before the first scan), which the tables cover; any
// other value is measured directly.
class KingDistance {
 public:
  KingDistance(double x, double y)
      : x_(x), y_(y), whole_(x == std::floor(x) && y == std::floor(y) && x >= 0 && x <= 8 && y >= 0 && y <= 8),
        xi_(whole_ ? static_cast<int>(x) : 0), yi_(whole_ ? static_cast<int>(y) : 0) {}

  double near(int c, int r) const {
    return whole_ ? fractions().near[xi_ - c + 8][yi_ - r + 8] : 1 / (distance(x_, y_, c, r) + 1);
  }
  double near_half(int c, int r) const {
    return whole_ ? fractions().near_half[xi_ - c + 8][yi_ - r + 8] : .5 / (distance(x_, y_, c, r) + 2);
  }

 private:
  double x_, y_;
  bool whole_;
  int xi_, yi_;
};

// The positional terms of one square, in the order the score takes them.
// Each term reads the score as the previous one left it, so the order of the
// additions is part of the result. An empty square has no term in any
// phase, and adding its 0 changes nothing.
void middle_game_terms(double& score, const BoardArray& b, Code p, int r, int c, const Fractions& f) {
  // The user's pieces are kept away from the middle of the computer's back row.
  if (p < 0) score -= f.from_back_row_middle[r][c];
  if (p == comp_knight) score += f.from_middle_row[r];
  if (p == comp_bishop) score += f.from_middle_row[r];
  if (p > 10) score += f.from_middle_row[r];
  if (p == comp_king_code) score += r / 2.0;
  if (p == comp_pawn && r == 7) score += .5;
  if (p == comp_pawn && r < 7) {
    if (r < 5) score -= 3;
    if (b(r + 1, c - 1) == comp_pawn) score += .5;
    if (b(r + 1, c + 1) == comp_pawn) score += .5;
  }
}

void thin_middle_game_terms(double& score, const BoardArray& b, Code p, int r, int c, const Fractions& f,
                            const KingDistance& user_king, const KingDistance& comp_king) {
  if (p < 0) score -= comp_king.near(c, r);
  if (p == comp_pawn) {
    score += f.three_by_row[r];
    if (b(r + 1, c + 1) == comp_pawn) score += .5;
    if (b(r + 1, c - 1) == comp_pawn) score += .5;
  }
  if (p > 10 && p < 100) score += user_king.near(c, r);
}

void end_game_terms(double& score, const BoardArray& b, Code p, int r, int c, const Fractions& f,
                    const KingDistance& user_king, const KingDistance& comp_king, const KingSquares& k) {
  if (p < 0 && p > user_king_code) score -= comp_king.near(c, r);
  if (p == comp_pawn) {
    score += f.fifteen_by_row[r];
    // A pawn escorted by its king; the square straight behind does not count.
    if (b(r, c + 1) == piece::comp_king) score += 1;
    if (b(r, c - 1) == piece::comp_king) score += 1;
    if (b(r - 1, c + 1) == piece::comp_king) score += 1;
    if (b(r - 1, c - 1) == piece::comp_king) score += 1;
    if (b(r + 1, c + 1) == piece::comp_king) score += 1;
    if (b(r + 1, c - 1) == piece::comp_king) score += 1;
    if (b(r - 1, c) == piece::comp_king) score += 1;
  }
  if (p > 10) score += user_king.near_half(c, r);
  if (p == comp_rook && c == k.user_col) score += 10;
  if (p == comp_rook && r == k.user_row) score += 10;
  if (p == comp_queen && c == k.user_col) score += 5;
  if (p == comp_queen && r == k.user_row) score += 5;
  if (p == user_king_code) score -= 3 * (9 - r);
}

void phase_bonus(double& score, const BoardArray& b, std::int16_t game_state) {
  switch (game_state) {
    case state_opening_turn1:
      if (b(5, 4) == comp_pawn) score += 1;
      if (b(5, 5) == comp_pawn) score += 1;
      if (b(4, 4) == user_pawn && b(5, 4) == comp_pawn) score += .2;
      if (b(4, 5) == user_pawn && b(5, 5) == comp_pawn) score += .2;
      break;
    case state_opening_turn2:
      if (b(6, 4) == comp_pawn) score += 1;
      if (b(6, 5) == comp_pawn) score += 1;
      if (b(6, 6) == comp_knight) score += .9;
      if (b(6, 3) == comp_knight) score += .9;
      break;
    case state_opening_turn3:
      if (b(6, 6) == comp_knight) score += 1.2;
      if (b(6, 3) == comp_knight) score += 1;
      break;
    case state_opening_turn4:
      if (b(6, 6) == comp_knight) score += 1;
      if (b(6, 3) == comp_knight) score += 1.2;
      break;
    case state_middle_game:
      if (b(6, 6) == comp_knight) score += 1;
      if (b(6, 3) == comp_knight) score += 1;
      if (b(5, 4) == comp_pawn) score += 1;
      if (b(5, 5) == comp_pawn) score += 1;
      if (b(6, 4) == comp_pawn) score += 1;
      if (b(6, 5) == comp_pawn) score += 1;
      break;
    default:
      break;
  }
  if (game_state >= state_opening_turn1 && game_state <= state_middle_game) {
    // The pawns sheltering the king's wings: a7, b7, h6 (not h7), g7, f7.
    if (b(7, 1) == comp_pawn) score += .5;
    if (b(7, 2) == comp_pawn) score += .5;
    if (b(6, 8) == comp_pawn) score += .5;
    if (b(7, 7) == comp_pawn) score += .5;
    if (b(7, 6) == comp_pawn) score += .5;
  }
}

}  // namespace

double evaluate(const BoardArray& board, std::int16_t game_state, const KingSquares& kings) {
  double score = 0;
  if (game_state < state_middle_game || game_state > state_end_game) {
    // Outside the middle and end game every term of the scan is a whole number, so
    // every partial sum is exact and the scan's sum is the integer sum,
    // whatever the order it is taken in.
    int sum = material_total(board);
    // A pawn that has crossed the middle too early.
    if (game_state < state_middle_game) {
      int early_pawns = 0;
      for (int r = 1; r <= 4; ++r) {
        const Code* row = &board.cells[(r + 1) * 12 + 2];
        for (int c = 0; c < 8; ++c) early_pawns += row[c] == comp_pawn;
      }
      sum -= 10 * early_pawns;
    }
    score = sum;
  } else {
    // The occupied squares in scan order; an empty square has no term in
    // any phase, and adding its 0 changes nothing.
    std::array<std::uint8_t, 64> occupied;
    int n = 0;
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c) {
        occupied[n] = static_cast<std::uint8_t>(r * 16 + c);
        n += board(r, c) != empty;
      }
    const Fractions& f = fractions();
    const KingDistance user_king(kings.user_col, kings.user_row);
    const KingDistance comp_king(kings.comp_col, kings.comp_row);
    for (int i = 0; i < n; ++i) {
      const int r = occupied[i] >> 4, c = occupied[i] & 15;
      const Code p = board(r, c);
      score += p;
      if (game_state == state_middle_game) middle_game_terms(score, board, p, r, c, f);
      else if (game_state == state_thin_middle_game) thin_middle_game_terms(score, board, p, r, c, f, user_king, comp_king);
      else end_game_terms(score, board, p, r, c, f, user_king, comp_king, kings);
    }
  }

  phase_bonus(score, board, game_state);

  // A castled king, in every phase.
  if (board(8, 7) == comp_king_code && board(8, 6) == comp_rook) score += 5;
  if (board(8, 3) == comp_king_code && board(8, 4) == comp_rook) score += 4;
  return score;
}

int material_total(const BoardArray& board) {
  // Row by row: the eight cells of a row lie side by side in the array.
  int sum = 0;
  for (int r = 1; r <= 8; ++r) {
    const Code* row = &board.cells[(r + 1) * 12 + 2];
    for (int c = 0; c < 8; ++c) sum += row[c];
  }
  return sum;
}

bool lone_king_ending(const BoardArray& board) {
  int user_pieces = 0;
  bool heavy_piece = false;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      const Code p = board(r, c);
      if (p < 0) user_pieces += p == user_king_code ? 1 : 2;
      heavy_piece |= p == comp_queen || p == comp_rook;
    }
  return user_pieces == 1 && heavy_piece;
}

double lone_king_room_terms(const BoardArray& board, int user_col, int user_row) {
  // The squares the king could walk to, one step at a time, over empty
  // squares no computer piece reaches. Its own square is left empty, so a
  // slider's line goes on behind it.
  BoardArray b = board;
  b(user_row, user_col) = empty;
  constexpr int steps[8][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  const auto index = [](int c, int r) { return (r - 1) * 8 + c - 1; };
  std::array<std::uint8_t, 64> queue;
  std::uint64_t seen = std::uint64_t{1} << index(user_col, user_row);
  int room = 0, end = 0;
  queue[end++] = static_cast<std::uint8_t>(index(user_col, user_row));
  while (room < end) {
    const int c = queue[room] % 8 + 1, r = queue[room] / 8 + 1;
    ++room;
    for (const auto& d : steps) {
      const int nc = c + d[0], nr = r + d[1];
      if (b(nr, nc) != empty) continue;  // the frame, or a computer piece
      const std::uint64_t bit = std::uint64_t{1} << index(nc, nr);
      if (seen & bit) continue;
      seen |= bit;
      if (comp_reaches_square(b, nc, nr)) continue;
      queue[end++] = static_cast<std::uint8_t>(index(nc, nr));
    }
  }
  return 0.25 * (64 - room);
}

double lone_king_place_terms(int user_col, int user_row, int comp_col, int comp_row) {
  // Files and ranks from the middle: 0 on d and e (4 and 5), 3 on the edge.
  const auto from_middle = [](int x) { return x <= 4 ? 4 - x : x - 5; };
  const int to_edge = from_middle(user_col) + from_middle(user_row);
  const int apart = std::abs(user_col - comp_col) + std::abs(user_row - comp_row);
  return 2.0 * to_edge + 1.5 * (14 - apart);
}

double lone_king_terms(const BoardArray& board) {
  int uc = 0, ur = 0, cc = 0, cr = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      if (board(r, c) == user_king_code) uc = c, ur = r;
      if (board(r, c) == comp_king_code) cc = c, cr = r;
    }
  if (uc == 0 || cc == 0) return 0;
  return lone_king_room_terms(board, uc, ur) + lone_king_place_terms(uc, ur, cc, cr);
}

}  // namespace zelvo
