// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/legal_targets.h"

#include <memory>

#include "rules/legality.h"

namespace zelvo {

std::vector<LegalTarget> user_legal_targets(const BoardState& s, int from) {
  std::vector<LegalTarget> targets;
  if (from < 0 || from > 63 || piece_at(s, from) >= 0) return targets;
  // The rule plays what it accepts and leaves its scratch maps behind, so it
  // runs on a copy that is put back after every trial.
  auto trial = std::make_unique<BoardState>(s);
  for (int to = 0; to < 64; ++to) {
    if (to == from) continue;
    const Code target_code = piece_at(s, to);
    const MoveVerdict verdict = apply_user_move_rule(*trial, from, to, false);
    if (verdict != MoveVerdict::refused)
      targets.push_back({to, target_code > 0 || verdict == MoveVerdict::en_passant});
    trial->main_board = s.main_board;
    trial->user_castle = s.user_castle;
  }
  return targets;
}

}  // namespace zelvo
