// SPDX-License-Identifier: GPL-3.0-or-later
// A saved game made from the input bytes, well-formed but with any position
// in it (kings missing or doubled, pawns on the far rows, odd records, the
// end of the history near), loaded as the game loads it. Then the legality
// rule judges every drag of a user's piece, and the computer plays its turn.

#include <cstddef>
#include <cstdint>

#include "engine/computer_turn.h"
#include "rules/legality.h"
#include "fuzzed_game.h"

namespace {

using namespace zelvo;

// The state the legality rule may change, to undo a judged drag.
struct Undo {
  explicit Undo(const BoardState& s)
      : main(s.main_board), work(s.work_board), mask(s.target_mask), kings(s.kings), user(s.user_castle),
        comp(s.comp_castle), state(s.game_state) {}
  void restore(BoardState& s) const {
    s.main_board = main;
    s.work_board = work;
    s.target_mask = mask;
    s.kings = kings;
    s.user_castle = user;
    s.comp_castle = comp;
    s.game_state = state;
  }
  BoardArray main, work, mask;
  KingSquares kings;
  std::array<bool, 3> user, comp;
  std::int16_t state;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const fuzz::FuzzedGame game = fuzz::fuzzed_game(in);
  const std::int16_t level = static_cast<std::int16_t>(in.ConsumeIntegralInRange(0, 1));
  const GameLoad loaded = fuzz::write_and_load(game);
  BoardState& s = loaded.game->board;

  // Every drag the player can start: from any square holding one of the
  // user's pieces, onto every other square.
  const Undo undo(s);
  for (int from = 0; from < 64; ++from) {
    if (piece_at(s, from) >= 0) continue;
    for (int to = 0; to < 64; ++to) {
      if (from == to) continue;
      apply_user_move_rule(s, from, to, /*setup_mode=*/false);
      undo.restore(s);
    }
  }

  SearchState search;
  search.level = static_cast<Level>(level);
  computer_move(s, search);
  return 0;
}
