// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/board_hints.h"

#include "rules/legal_targets.h"
#include "rules/legality.h"

namespace zelvo {

BoardHints::BoardHints(GameContext& game) : g_(game), scratch_(std::make_unique<BoardState>()) {}
BoardHints::~BoardHints() = default;

bool BoardHints::targets_allowed(bool game_over) const {
  const ViewModel& view = g_.view;
  // Where a drop would be refused whatever the square (the game is over,
  // the history is full) or would not be judged at all (set-up mode), a
  // dot would promise too much.
  return g_.settings.legal_targets_on != 0 && view.board_enabled && !view.setup_mode && !game_over &&
         g_.board.ply + 2 <= max_ply;
}

void BoardHints::update(bool game_over) {
  ViewModel& view = g_.view;
  view.legal_targets_checked = g_.settings.legal_targets_on != 0;
  view.target_marks.fill(TargetMark::none);
  const int source = view.selected >= 0 ? view.selected : pressed_;
  if (source >= 0 && source < 64 && targets_allowed(game_over))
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

}  // namespace zelvo
