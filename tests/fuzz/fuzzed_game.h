// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A saved game made from the input bytes, well-formed but with any position
// in it (kings missing or doubled, pawns on the far rows, odd records, the
// end of the history near), and loaded as the game loads it. Shared by the
// harnesses that play on such games, so both read the bytes the same way.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "records/loaded_game.h"
#include "records/saved_game.h"
#include "scratch.h"

namespace zelvo::fuzz {

inline constexpr std::array<Code, 16> fuzzed_codes = {
    piece::empty,       piece::empty,       piece::empty,     piece::empty,     piece::comp_pawn,  piece::comp_knight,
    piece::comp_bishop, piece::comp_rook,   piece::comp_queen, piece::comp_king, piece::user_pawn, piece::user_knight,
    piece::user_bishop, piece::user_rook,   piece::user_queen, piece::user_king};

// Mostly pieces, now and then any number the file could hold.
inline Code any_code(FuzzedDataProvider& in) {
  const std::uint8_t pick = in.ConsumeIntegral<std::uint8_t>();
  if (pick < 240) return fuzzed_codes[pick % fuzzed_codes.size()];
  return in.ConsumeIntegral<Code>();
}

inline void fill_board(FuzzedDataProvider& in, BoardArray& board) {
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) board(r, c) = any_code(in);
}

struct FuzzedGame {
  int n = 0;  // the last ply
  std::unique_ptr<std::array<BoardArray, max_ply + 1>> history = std::make_unique<std::array<BoardArray, max_ply + 1>>();
  std::unique_ptr<PlyRecords> records = std::make_unique<PlyRecords>();
};

inline FuzzedGame fuzzed_game(FuzzedDataProvider& in) {
  FuzzedGame game;
  auto start = std::make_unique<BoardState>();
  init_position(*start);
  auto& history = *game.history;

  // Most games are short; some stand at the end of the history.
  const std::uint8_t length = in.ConsumeIntegral<std::uint8_t>();
  const int n = length < 192 ? length % 8 : max_ply - length % 8;
  game.n = n;
  for (int p = 0; p <= n; ++p) history[p] = start->board_history[0];
  // The last two layers hold the odd positions: en passant and the computer's
  // own move finding look one layer back.
  fill_board(in, history[n]);
  if (n > 0) {
    history[n - 1] = history[n];
    for (int changes = in.ConsumeIntegralInRange(0, 3); changes > 0; --changes)
      history[n - 1](in.ConsumeIntegralInRange(1, 8), in.ConsumeIntegralInRange(1, 8)) = any_code(in);
  }
  // Rarely, a frame cell that is not a frame.
  if (in.ConsumeIntegral<std::uint8_t>() == 255)
    history[n](in.ConsumeBool() ? 0 : 9, in.ConsumeIntegralInRange(-1, 10)) = any_code(in);
  for (int p = 0; p <= n; ++p) {
    PlyRecord& g = (*game.records)[p];
    const std::uint8_t state = in.ConsumeIntegral<std::uint8_t>();
    g.game_state = state < 224 ? static_cast<std::int16_t>(state % 11) : in.ConsumeIntegral<std::int16_t>();
    const std::uint8_t rights = in.ConsumeIntegral<std::uint8_t>();
    g.comp_castle1 = rights & 1;
    g.comp_castle2 = rights & 2;
    g.user_castle1 = rights & 4;
    g.user_castle2 = rights & 8;
  }
  return game;
}

// Writes the game and loads it exactly as zelvo-cli does; the file is
// well-formed, so a refusal is a fault.
inline GameLoad write_and_load(const FuzzedGame& game) {
  static const std::string path = scratch_path("game.zvc");
  put_file(path, game_file_text(game.n, *game.history, *game.records));
  GameLoad loaded = load_saved_game(path);
  if (!loaded.game) fault();
  return loaded;
}

}  // namespace zelvo::fuzz
