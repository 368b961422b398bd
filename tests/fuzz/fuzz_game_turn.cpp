// SPDX-License-Identifier: GPL-3.0-or-later
// A saved game made from the input bytes, well-formed but with any position
// in it (kings missing or doubled, pawns on the far rows, odd records, the
// end of the history near), loaded as the game loads it. Then the legality
// rule judges every drag of a user's piece, and the computer plays its turn.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/computer_turn.h"
#include "records/loaded_game.h"
#include "records/saved_game.h"
#include "rules/legality.h"
#include "scratch.h"

namespace {

using namespace zelvo;

constexpr std::array<Code, 16> codes = {
    piece::empty,       piece::empty,       piece::empty,     piece::empty,     piece::comp_pawn,  piece::comp_knight,
    piece::comp_bishop, piece::comp_rook,   piece::comp_queen, piece::comp_king, piece::user_pawn, piece::user_knight,
    piece::user_bishop, piece::user_rook,   piece::user_queen, piece::user_king};

// Mostly pieces, now and then any number the file could hold.
Code any_code(FuzzedDataProvider& in) {
  const std::uint8_t pick = in.ConsumeIntegral<std::uint8_t>();
  if (pick < 240) return codes[pick % codes.size()];
  return in.ConsumeIntegral<Code>();
}

void fill_board(FuzzedDataProvider& in, BoardArray& board) {
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) board(r, c) = any_code(in);
}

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
  std::array<Flag, 3> user, comp;
  std::int16_t state;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  auto start = std::make_unique<BoardState>();
  init_position(*start);
  auto history = std::make_unique<std::array<BoardArray, max_ply + 1>>();
  auto records = std::make_unique<PlyRecords>();

  // Most games are short; some stand at the end of the history.
  const std::uint8_t length = in.ConsumeIntegral<std::uint8_t>();
  const int n = length < 192 ? length % 8 : max_ply - length % 8;
  for (int p = 0; p <= n; ++p) (*history)[p] = start->board_history[0];
  // The last two layers hold the odd positions: en passant and the computer's
  // own move finding look one layer back.
  fill_board(in, (*history)[n]);
  if (n > 0) {
    (*history)[n - 1] = (*history)[n];
    for (int changes = in.ConsumeIntegralInRange(0, 3); changes > 0; --changes)
      (*history)[n - 1](in.ConsumeIntegralInRange(1, 8), in.ConsumeIntegralInRange(1, 8)) = any_code(in);
  }
  // Rarely, a frame cell that is not a frame.
  if (in.ConsumeIntegral<std::uint8_t>() == 255)
    (*history)[n](in.ConsumeBool() ? 0 : 9, in.ConsumeIntegralInRange(-1, 10)) = any_code(in);
  for (int p = 0; p <= n; ++p) {
    PlyRecord& g = (*records)[p];
    const std::uint8_t state = in.ConsumeIntegral<std::uint8_t>();
    g.game_state = state < 224 ? static_cast<std::int16_t>(state % 11) : in.ConsumeIntegral<std::int16_t>();
    const std::uint8_t rights = in.ConsumeIntegral<std::uint8_t>();
    g.comp_castle1 = rights & 1;
    g.comp_castle2 = rights & 2;
    g.user_castle1 = rights & 4;
    g.user_castle2 = rights & 8;
  }
  const std::int16_t level = static_cast<std::int16_t>(in.ConsumeIntegralInRange(0, 1));

  static const std::string path = fuzz::scratch_path("game.zvc");
  fuzz::put_file(path, game_file_text(n, *history, *records));
  // Loaded exactly as zelvo-cli loads it.
  const GameLoad loaded = load_saved_game(path);
  if (!loaded.game) fuzz::fault();  // the file is well-formed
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
  search.search_depth = level;
  computer_move(s, search);
  return 0;
}
