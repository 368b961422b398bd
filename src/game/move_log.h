// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running record of the play in the message list: once a second, each
// exchange played since the last tick goes in as three lines, the ply, the
// user's move and the computer's, with the pieces' names.

#include <string>

#include "game/announcer.h"
#include "game/game_context.h"
#include "game/ply_history.h"

namespace zelvo {

// One exchange as the list writes it: the user's drop, the computer's
// answer (square indexes) and the user's piece as it stood on its target
// before the answer, so that a piece the computer took there is not named
// instead.
struct Exchange {
  int user_from = 0, user_to = 0;
  int computer_from = 0, computer_to = 0;
  Code user_piece = 0;
};

class MoveLog {
 public:
  MoveLog(GameContext& game, Announcer& announcer, const PlyHistory& history)
      : g_(game), announcer_(announcer), history_(history) {}

  // The user made an ordinary move (castling and en passant have never
  // counted): from then on the list writes the exchanges.
  void user_moved() { user_ever_moved_ = true; }
  // An exchange was played; the next tick writes it.
  void exchange_played(const Exchange& exchange);
  // The move list's tick: a new exchange's lines, and the list shows its
  // last line.
  void write_move_list();

 private:
  void list_piece_names();

  GameContext& g_;
  Announcer& announcer_;
  const PlyHistory& history_;
  Exchange last_{};
  bool user_ever_moved_ = false;  // never cleared, as the list has always kept it
  // Every exchange gets the next serial number, so that two exchanges from
  // the same squares are two entries.
  unsigned serial_ = 0;
  unsigned listed_serial_ = 0;  // the last exchange written to the list
  // The pieces named in the list: each name stays until a piece of a known
  // kind replaces it.
  Code black_code_ = 0;
  Code white_code_ = 0;
  std::string black_name_;
  std::string white_name_;
};

}  // namespace zelvo
