// SPDX-License-Identifier: GPL-3.0-or-later
// The saved-game reader on any bytes: it must never misbehave, and a file it
// accepts must come back the same after being written and read again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "records/saved_game.h"
#include "scratch.h"

namespace {

using namespace zelvo;

// Compares only the record fields the round trip is held to: the game state, both sides' two
// castling flags, and the start number and quiet count.
bool same_records(const PlyRecord& a, const PlyRecord& b) {
  return a.game_state == b.game_state && a.comp_castle1 == b.comp_castle1 && a.comp_castle2 == b.comp_castle2 &&
         a.user_castle1 == b.user_castle1 && a.user_castle2 == b.user_castle2 &&
         a.start_number == b.start_number && a.start_quiet == b.start_quiet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so the scratch paths are built once per process rather than on every run.
  static const std::string input = fuzz::scratch_path("input.zvc");
  static const std::string output = fuzz::scratch_path("output.zvc");
  // The reader takes a path, so the bytes go to a file; each run truncates the last input.
  fuzz::put_file(input, std::string_view(reinterpret_cast<const char*>(data), size));

  SavedGame first;
  // A refused file ends the run; only an accepted one must survive being written and read again.
  if (read_game_file(input, first) != ReadError::none) return 0;
  // The copy loop below indexes layers and records from 0 to n, so an accepted game must hold
  // exactly n+1 of each.
  if (first.n < 0 || first.n > max_ply || first.layers.size() != static_cast<std::size_t>(first.n) + 1 ||
      first.records.size() != first.layers.size())
    fuzz::fault();

  // On the heap, since the writer takes full arrays of max_ply+1 layers; only layers 0 to n are
  // filled.
  auto history = std::make_unique<std::array<BoardArray, max_ply + 1>>();
  auto records = std::make_unique<PlyRecords>();
  for (int p = 0; p <= first.n; ++p) {
    (*history)[p] = first.layers[p];
    (*records)[p] = first.records[p];
  }
  if (!write_game_file(output, first.n, *history, *records)) fuzz::fault();

  SavedGame second;
  // The second read must accept the written file and give the same last ply before each layer is
  // compared.
  if (read_game_file(output, second) != ReadError::none || second.n != first.n) fuzz::fault();
  for (int p = 0; p <= first.n; ++p) {
    if (second.layers[p].cells != first.layers[p].cells) fuzz::fault();
    if (!same_records(second.records[p], first.records[p])) fuzz::fault();
  }
  return 0;
}
