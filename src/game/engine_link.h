#pragma once
// The computer player as the game sees it: SearchState (which holds
// search_depth) and computer_move. The engine library is being written at
// the same time as the game; until its headers are in the tree the game
// builds against this stand-in, whose turn plays nothing.

#if __has_include("engine/computer_turn.h") && __has_include("engine/search.h")
#include "engine/computer_turn.h"
#include "engine/search.h"
#define ZELVO_HAVE_ENGINE 1
#else
#include <cstdint>

#include "engine/turn_host.h"
#include "rules/board.h"

namespace zelvo {
struct SearchState {
  std::int16_t search_depth = 1;
};
inline void computer_move(BoardState&, SearchState&, TurnHost&) {}
}  // namespace zelvo
#define ZELVO_HAVE_ENGINE 0
#endif
