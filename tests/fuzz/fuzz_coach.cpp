// SPDX-License-Identifier: GPL-3.0-or-later
// A saved game made from the input bytes, well-formed but with any position
// in it (kings missing or doubled, pawns on the far rows, odd records, the
// end of the history near), loaded as the game loads it. Then the coach
// gives its hint for White and reviews every user move of the history.

#include <cstddef>
#include <cstdint>

#include "coach/coach.h"
#include "fuzzed_game.h"

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const fuzz::FuzzedGame game = fuzz::fuzzed_game(in);
  const int n = game.n;
  const GameLoad loaded = fuzz::write_and_load(game);
  BoardState& s = loaded.game->board;

  // The hint must name a move the game's own rule accepts.
  // Two plies: the rules and the bookkeeping are what is fuzzed here, not
  // the depth, and a board of queens at six plies takes seconds.
  static coach::Coach coach(2);
  const coach::Hint hint = coach.hint(s);
  if (hint.has_move) {
    bool allowed = false;
    for (const coach::CoachMove& m : coach.allowed_moves(loaded.game->board.board_history, loaded.game->records, n))
      allowed |= m == hint.move;
    if (!allowed && s.main_board == loaded.game->board.board_history[static_cast<std::size_t>(n)]) fuzz::fault();
  }
  coach.review(loaded.game->board.board_history, loaded.game->records, n);
  return 0;
}
