// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the parts of the game share: the position, the search, the
// settings, the view model and the state of the play itself, with the
// ports to the machine, the window and the speakers. The Game owns one;
// each of its parts keeps a reference to it and keeps its own state apart.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/search.h"
#include "files/file_places.h"
#include "game/ports.h"
#include "game/view_model.h"
#include "rules/board.h"
#include "settings/settings.h"
#include "sound/players.h"

namespace zelvo {

// The play between the board and the computer's answers.
struct FlowState {
  int drag_source = 0;     // the square the pointer last moved over
  int drop_target = 0;     // the last drop on a square other than drag_source
  int user_move_from = 0;  // the last drop that played a move
  int user_move_to = 0;
  // Square index + 1 (1..64) of the computer's last move; no value until
  // the first exchange.
  std::optional<int> comp_move_from;
  std::optional<int> comp_move_to;
  bool user_moved = false;  // an ordinary move has been played; never cleared
  // The computer found no move that keeps its king on the position on view:
  // the game is over and the user's moves are refused, as after a mate.
  bool user_won = false;
  // The ply at which the user won, while the history still holds it.
  std::optional<int> user_won_ply;
  // Every exchange gets the next serial number, so that the move list can
  // tell two exchanges from the same squares apart.
  unsigned exchange_serial = 0;
  Code exchange_white_code = 0;  // the user's piece on its target square, before the answer
  // The frames of the game's last moves are shown: off from a new game or
  // a load and while the computer thinks, on after its answer.
  bool last_moves_framed = false;
};

struct GameContext {
  BoardState board{};
  SearchState search{};
  Settings settings{};
  ViewModel view{};
  FlowState flow{};
  // The texts in the interface's language (Game::set_language).
  Words words{};

  // Any port may be null: no services means no dialogs (a cancel) and every
  // file in the current folder; no window means no repaints; no players
  // mean silence.
  SystemServices* services = nullptr;
  GameView* window = nullptr;
  SoundPlayer* sound = nullptr;
  MusicPlayer* music = nullptr;
  // When set, every announcement ("announce<code>") and every sound played
  // ("sound:<file>") is appended here in the order they happen.
  std::vector<std::string>* event_log = nullptr;

  FilePlaces places() const { return services ? services->file_places() : places_beside("."); }
  // The ply counter and its label move together.
  void set_ply(int ply) {
    board.ply = static_cast<std::int16_t>(ply);
    view.ply_counter = std::to_string(ply);
  }
};

}  // namespace zelvo
