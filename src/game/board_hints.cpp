// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/board_hints.h"

#include "rules/legal_targets.h"
#include "rules/legality.h"

namespace zelvo {

BoardHints::BoardHints(GameContext& game) : g_(game), scratch_(std::make_unique<BoardState>()) {}
BoardHints::~BoardHints() = default;

bool BoardHints::targets_allowed(const Situation& now) const {
  // Where a drop would be refused whatever the square (the game is over,
  // the history is full) or would not be judged at all (set-up mode), a
  // dot would promise too much.
  return g_.settings.legal_targets_on != 0 && now.board_enabled && !now.setup_mode && !now.game_over &&
         g_.board.ply + 2 <= max_ply;
}

void BoardHints::update(const Situation& now) {
  Shown& view = shown_;
  view.legal_targets_checked = g_.settings.legal_targets_on != 0;
  view.target_marks.fill(TargetMark::none);
  const int source = now.selected >= 0 ? now.selected : pressed_;
  if (source >= 0 && source < 64 && targets_allowed(now))
    for (const LegalTarget& t : user_legal_targets(g_.board, source))
      view.target_marks[static_cast<std::size_t>(t.square)] = t.capture ? TargetMark::capture : TargetMark::move;

  // The check of the position on view, by the same test that refuses a
  // move leaving the king attacked.
  scratch_->main_board = g_.board.main_board;
  view.check_square = -1;
  if (user_in_check(*scratch_, scratch_->main_board)) {
    for (int i = 0; i < 64; ++i)
      if (piece_at(g_.board, i) == piece::user_king) view.check_square = i;
  }
}

void BoardHints::present(ViewModel& view) const {
  view.legal_targets_checked = shown_.legal_targets_checked;
  view.target_marks = shown_.target_marks;
  view.check_square = shown_.check_square;
  view.cursor_shown = shown_.cursor_shown;
}

}  // namespace zelvo
