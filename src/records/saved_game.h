// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved-game file: a game's whole history as text, one value a line,
// CR LF line ends. The same format serves the chosen file and the
// quick-save file.
//
//   N                                   the ply counter, 16-bit
//   144 x (N + 1) piece codes           plies 0..N, rows -1..10, columns -1..10
//   5 x (N + 1) record values           game_state, comp_castle1, comp_castle2,
//                                       user_castle1, user_castle2 (True/False)
//   2 values, only when not 1 and 0     the move number and the plies since a
//                                       capture or pawn move of the position
//                                       the game started from (record 0's
//                                       start_number, start_quiet)
//
// Non-negative integers carry one blank in place of the sign.

#include <string>
#include <vector>

#include "files/file_writer.h"
#include "records/ply_record.h"

namespace zelvo {

// A whole game as read from a file: N and the layers and records 0..N.
struct SavedGame {
  std::int16_t n = 0;
  std::vector<BoardArray> layers;  // n + 1 layers, frames included
  std::vector<PlyRecord> records;       // n + 1 records
};

enum class ReadError { none, missing, short_file, bad_value, bad_count };

// Reads and checks the whole file. `out` is replaced only when the file was
// read completely, so a damaged file can never leave half a game behind.
ReadError read_game_file(const std::string& path, SavedGame& out);

// Writes plies 0..n (0 <= n <= 500) of a history. The text goes to a new
// file that then replaces the old one, so a failed save leaves the previous
// file whole; a failure comes back with its reason.
FileWriteResult write_game_file(const std::string& path, int n, const std::array<BoardArray, max_ply + 1>& history,
                                const PlyRecords& records);

// The file's text for the same data, for tests and tools.
std::string game_file_text(int n, const std::array<BoardArray, max_ply + 1>& history, const PlyRecords& records);

}  // namespace zelvo
