// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/computer_turn.h"

#include <cassert>

#include "engine/evaluate.h"
#include "rules/legality.h"

namespace zelvo {

namespace {

void report(const TurnProgressCallback& progress, TurnProgress::Stage stage, int value = 0) {
  if (progress) progress({stage, value});
}

void run_turn(BoardState& s, SearchState& ss, const TurnProgressCallback& progress, TurnResult& result) {
  report(progress, TurnProgress::Stage::started);
  prepare_search(s, ss);
  // A lone king is driven with 4 plies at least: at 2 the search never sees
  // a reply of the king that it has not already undone, and it goes round
  // in circles. The level is back once the search is over.
  const Level level_set = ss.level;
  if (ss.lone_king && level_set == Level::very_easy && !result.fallback) ss.level = Level::easy;

  // The candidates, in order, and the search over them.
  scan_root_candidates(s, ss);
  add_comp_castling(s, ss);
  report(progress, TurnProgress::Stage::candidates_counted, ss.root_count);
  sort_root_positions(s, ss);
  // A candidate that mates at once is played as it is: the search cannot
  // see a mate at 2 plies, and deeper it may rate a longer way to it higher.
  // The fallback's candidates are the same and have been tried already.
  const int mating = result.fallback ? 0 : find_mating_candidate(s, ss);
  if (mating != 0) {
    ss.best_score = mate_in_one_score;
    ss.best_index = mating;
  } else {
    search_root(s, ss, progress);
  }
  // Every visitor takes its move back: the scratch board keeps its frame.
  assert(frame_intact(s.work_board));
  report(progress, TurnProgress::Stage::finished);

  // Every candidate loses the computer's king within the plies searched.
  if (ss.best_score < 0) {
    if (ss.level != Level::very_easy) {
      // Once more at 2 plies, a whole turn of its own.
      ss.level = Level::very_easy;
      result.fallback = true;
      run_turn(s, ss, progress, result);
      ss.level = level_set;
      return;
    }
    ss.level = level_set;
    result.user_won = true;
    return;
  }
  ss.level = level_set;

  // The chosen position becomes the live one, castling and promotion included.
  const BoardArray before = s.main_board;
  load_position(s.work_board, ss.root_positions[ss.best_index]);
  copy_board(s.main_board, s.work_board);
  promote_far_row_pawns(s.main_board);
  result.played = true;
  result.move = computer_move_squares(before, s.main_board);
  result.gave_check = user_in_check(s, s.main_board);
  // The mate test runs on work_board, which still holds the position played.
  if (!user_has_safe_move(s)) {
    result.user_mated = true;
    s.game_state = state_user_mated;
  }
}

}  // namespace

MoveSquares computer_move_squares(const BoardArray& before, const BoardArray& after) {
  int vacated_row = 0, vacated_col = 0, reached_row = 0, reached_col = 0;
  MoveSquares m;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      if (after(r, c) == piece::empty && before(r, c) > 0) {
        vacated_row = r;
        vacated_col = c;
        m.any = true;
      }
      if (after(r, c) > 0 && !(before(r, c) > 0)) {
        reached_row = r;
        reached_col = c;
        m.any = true;
      }
    }
  // Row 0, column 0 (nothing found) gives 63 by the same arithmetic.
  m.from = vacated_col - 8 * vacated_row + 63;
  m.to = reached_col - 8 * reached_row + 63;
  return m;
}

TurnResult computer_move(BoardState& s, SearchState& ss, const TurnProgressCallback& progress) {
  TurnResult result;
  const std::uint64_t visits_before = ss.visits;
  run_turn(s, ss, progress, result);
  result.score = ss.best_score;
  result.visits = ss.visits - visits_before;
  return result;
}

void prepare_search(BoardState& s, SearchState& ss) {
  locate_kings(s, s.main_board);
  update_game_phase(s, s.main_board);
  copy_board(s.work_board, s.main_board);
  ss.cut_flag = false;
  ss.root_count = 0;
  ss.best_score = -30000;
  ss.lone_king = lone_king_ending(s.main_board);
}

void update_game_phase(BoardState& s, const BoardArray& board) {
  if (computer_has_won(s)) return;
  const int n = s.ply;
  int u = 0, k = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      if (board(r, c) < 0) ++u;
      if (board(r, c) > 0) ++k;
    }
  // The first four turns follow the ply counter, whatever the pieces.
  if (n == 1) s.game_state = state_opening_turn1;
  else if (n == 3) s.game_state = state_opening_turn2;
  else if (n == 5) s.game_state = state_opening_turn3;
  else if (n == 7) s.game_state = state_opening_turn4;
  else if (k <= 5) s.game_state = state_end_game;
  else if (u <= 5) s.game_state = state_end_game;
  else if (u + k >= 16) s.game_state = state_middle_game;
  else s.game_state = state_thin_middle_game;
}

}  // namespace zelvo
