// SPDX-License-Identifier: GPL-3.0-or-later
// The FEN reader on any text: nothing may misbehave, and a record it takes
// must come back from the game's history as the same position, with its
// castling rights, side to move, en passant square and move number.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "records/fen.h"
#include "scratch.h"

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto history = std::make_unique<BoardHistory>();
  static const auto records = std::make_unique<PlyRecords>();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const FenSides sides = size % 2 ? FenSides::either : FenSides::white_only;
  const auto pos = read_fen(text, error, sides);
  if (!pos) {
    if (error.empty()) fuzz::fault();
    return 0;
  }
  if (sides == FenSides::white_only && pos->to_move != Side::user) fuzz::fault();
  records->fill(PlyRecord{});
  const int n = start_history_at(*pos, *history, *records);
  if (n < 0 || n > 2) fuzz::fault();

  const std::string again = fen_of_ply(*history, *records, n);
  const auto back = read_fen(again, error, FenSides::either);
  if (!back) fuzz::fault();
  if (!(back->board == pos->board) || !(back->castling == pos->castling) || back->to_move != pos->to_move)
    fuzz::fault();
  // Black's en passant is not kept in the history (its search has none).
  if (pos->to_move == Side::user && back->en_passant_col != pos->en_passant_col) fuzz::fault();
  if (!(pos->en_passant_col && pos->number == 1) && back->number != pos->number) fuzz::fault();
  if (!pos->en_passant_col && back->quiet != pos->quiet) fuzz::fault();
  return 0;
}
