// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Taking a move back and playing it again, a whole move at a time: from
// the ply on view back to the last earlier position where the user is to
// move (normally two plies, the computer's answer and the user's move), or
// forward to the next such position the history holds. The side to move is
// read from the moves themselves (records/ply_moves.h), so a user who
// stepped back a single ply and played from there, a computer's turn that
// found nothing and a board rearranged by hand are all crossed correctly.
// Stepping one ply at a time stays with "Geri" and "İleri".

#include "game/game_context.h"
#include "game/ply_history.h"

namespace zelvo {

class TakeBack {
 public:
  TakeBack(const GameContext& game, const PlyHistory& history) : g_(game), history_(history) {}

  // The ply "Hamleyi Geri Al" shows, or -1 when there is none before.
  int back_target() const;
  // The ply "Hamleyi Yeniden Yap" shows, or -1 when none lies ahead.
  int forward_target() const;

 private:
  bool user_to_move_after(int ply) const;

  const GameContext& g_;
  const PlyHistory& history_;
};

}  // namespace zelvo
