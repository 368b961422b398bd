#include "engine/evaluate.h"

#include <cmath>

namespace zelvo {

namespace {

using namespace piece;

double distance(double x, double y, int c, int r) {
  const double dx = x - c, dy = y - r;
  return std::sqrt(dx * dx + dy * dy);
}

// The positional terms of one square, in the order the score takes them.
// Each term reads the score as the previous one left it, so the order of the
// additions is part of the result.
void opening_terms(double& score, Code p, int r) {
  // A pawn that has crossed the middle too early.
  if (p == comp_pawn && r < 5) score -= 10;
}

void middle_game_terms(double& score, const BoardArray& b, Code p, int r, int c) {
  // The user's pieces are kept away from the middle of the computer's back row.
  if (p < 0) score -= 1 / (distance(4.5, 8, c, r) + 1);
  if (p == comp_knight) score += 1 / (std::abs(3.5 - r) + 1);
  if (p == comp_bishop) score += 1 / (std::abs(3.5 - r) + 1);
  if (p > 10) score += 1 / (std::abs(3.5 - r) + 1);
  if (p == comp_king) score += r / 2.0;
  if (p == comp_pawn && r == 7) score += .5;
  if (p == comp_pawn && r < 7) {
    if (r < 5) score -= 3;
    if (b(r + 1, c - 1) == comp_pawn) score += .5;
    if (b(r + 1, c + 1) == comp_pawn) score += .5;
  }
}

void thin_middle_game_terms(double& score, const BoardArray& b, Code p, int r, int c, const KingSquares& k) {
  if (p < 0) score -= 1 / (distance(k.comp_col, k.comp_row, c, r) + 1);
  if (p == comp_pawn) {
    score += 3.0 / r;
    if (b(r + 1, c + 1) == comp_pawn) score += .5;
    if (b(r + 1, c - 1) == comp_pawn) score += .5;
  }
  if (p > 10 && p < 100) score += 1 / (distance(k.user_col, k.user_row, c, r) + 1);
}

void end_game_terms(double& score, const BoardArray& b, Code p, int r, int c, const KingSquares& k) {
  if (p < 0 && p > user_king) score -= 1 / (distance(k.comp_col, k.comp_row, c, r) + 1);
  if (p == comp_pawn) {
    score += 15.0 / r;
    // A pawn escorted by its king; the square straight behind does not count.
    if (b(r, c + 1) == comp_king) score += 1;
    if (b(r, c - 1) == comp_king) score += 1;
    if (b(r - 1, c + 1) == comp_king) score += 1;
    if (b(r - 1, c - 1) == comp_king) score += 1;
    if (b(r + 1, c + 1) == comp_king) score += 1;
    if (b(r + 1, c - 1) == comp_king) score += 1;
    if (b(r - 1, c) == comp_king) score += 1;
  }
  if (p > 10) score += .5 / (distance(k.user_col, k.user_row, c, r) + 2);
  if (p == comp_rook && c == k.user_col) score += 10;
  if (p == comp_rook && r == k.user_row) score += 10;
  if (p == comp_queen && c == k.user_col) score += 5;
  if (p == comp_queen && r == k.user_row) score += 5;
  if (p == user_king) score -= 3 * (9 - r);
}

void phase_bonus(double& score, const BoardArray& b, std::int16_t game_state) {
  switch (game_state) {
    case 1:
      if (b(5, 4) == comp_pawn) score += 1;
      if (b(5, 5) == comp_pawn) score += 1;
      if (b(4, 4) == user_pawn && b(5, 4) == comp_pawn) score += .2;
      if (b(4, 5) == user_pawn && b(5, 5) == comp_pawn) score += .2;
      break;
    case 2:
      if (b(6, 4) == comp_pawn) score += 1;
      if (b(6, 5) == comp_pawn) score += 1;
      if (b(6, 6) == comp_knight) score += .9;
      if (b(6, 3) == comp_knight) score += .9;
      break;
    case 3:
      if (b(6, 6) == comp_knight) score += 1.2;
      if (b(6, 3) == comp_knight) score += 1;
      break;
    case 4:
      if (b(6, 6) == comp_knight) score += 1;
      if (b(6, 3) == comp_knight) score += 1.2;
      break;
    case 5:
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
  if (game_state >= 1 && game_state <= 5) {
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
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      const Code p = board(r, c);
      score += p;
      if (game_state < 5) opening_terms(score, p, r);
      else if (game_state == 5) middle_game_terms(score, board, p, r, c);
      else if (game_state == 6) thin_middle_game_terms(score, board, p, r, c, kings);
      else if (game_state == 7) end_game_terms(score, board, p, r, c, kings);
    }

  phase_bonus(score, board, game_state);

  // A castled king, in every phase.
  if (board(8, 7) == comp_king && board(8, 6) == comp_rook) score += 5;
  if (board(8, 3) == comp_king && board(8, 4) == comp_rook) score += 4;
  return score;
}

int material_total(const BoardArray& board) {
  int sum = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) sum += board(r, c);
  return sum;
}

}  // namespace zelvo
