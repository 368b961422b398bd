// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the parts of the game share: the position, the search, the
// settings and the words, with the ports to the machine, the window and the
// speakers. The Game owns one; each of its parts keeps a
// reference to it and keeps its own state apart, privately.

#include <cstdint>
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

struct GameContext {
  BoardState board{};
  SearchState search{};
  Settings settings{};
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
};

}  // namespace zelvo
