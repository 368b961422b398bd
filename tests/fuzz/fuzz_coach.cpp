// SPDX-License-Identifier: GPL-3.0-or-later
// A saved game made from the input bytes, well-formed but with any position
// in it (kings missing or doubled, pawns on the far rows, odd records, the
// end of the history near), loaded as the game loads it. Then the coach
// gives its hint for White and reviews every user move of the history.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "coach/coach.h"
#include "records/loaded_game.h"
#include "records/saved_game.h"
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

  static const std::string path = fuzz::scratch_path("game.zvc");
  fuzz::put_file(path, game_file_text(n, *history, *records));
  // Loaded exactly as zelvo-cli loads it.
  const GameLoad loaded = load_saved_game(path);
  if (!loaded.game) fuzz::fault();  // the file is well-formed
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
