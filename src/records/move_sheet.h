// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The move list panel's data: the game's moves in algebraic notation with
// the letters of the interface's language (Turkish Ş V K F A, English
// K Q R B N), numbered in rows of two ("1. e4 e5"), the ply on view,
// the clock and the computer's total thinking time. The core prepares it
// from the history; the panel only draws it and reports clicks by ply.

#include <string>
#include <vector>

#include "language/words.h"
#include "records/ply_moves.h"

namespace zelvo {

// One row of the list. A row of moves holds the user's ply and the
// computer's answer; either may be missing (a game whose moves begin with
// the computer's, or a last move not yet answered). A cell's ply is -1
// when the cell is empty.
struct MoveSheetRow {
  enum class Kind {
    start,  // the position the game began from ("Başlangıç"), ply 0
    moves,  // "12." with the user's and the computer's move
    edit,   // the board was rearranged in set-up mode before this ply
  };
  Kind kind = Kind::moves;
  int number = 0;  // the move number of a row of moves
  std::string white, black;
  int white_ply = -1, black_ply = -1;
  friend bool operator==(const MoveSheetRow&, const MoveSheetRow&) = default;
};

struct MoveSheet {
  std::vector<MoveSheetRow> rows;
  int ply_on_view = 0;
  std::string clock;          // "03:25", the game's clock
  std::string computer_time;  // "00:12", the computer's thinking time so far
  std::string computer_thinking;  // the same as measured: "48 ms", "2,35 sn", "1:05,2 dk"
};

// Milliseconds as the move list says them: "48 ms" below a second, then
// seconds with hundredths, then minutes ("2,35 sn", "1:05,2 dk"; in English
// "2.35 s", "1:05.2 min").
std::string thinking_caption(double milliseconds, const Words& words);

// Remembers the layers and records the texts were made from, so that a
// refresh only writes the plies that changed since the last one.
struct MoveSheetCache {
  std::vector<BoardArray> layers;
  std::vector<CastlingRights> rights;
  std::vector<std::string> texts;  // index = ply; [0] unused
  Language language = Language::turkish;  // the language of `texts`
  std::vector<PlyMove> plies;
  SetupEdits edits;
};

// The text of the computer's ply when its turn found no move keeping its
// king, and of a set-up edit row and the start row (translated where the
// sheet is made).
inline constexpr const char* no_move_text = "—";
// The last cell of a game the user won: the score sheet's result.
inline const std::string user_win_result = "1-0";
inline constexpr const char* edit_row_text = N_("Tahta düzenlendi");
inline constexpr const char* start_row_text = N_("Başlangıç");

// Fills `sheet` for plies 0..last of the history in the language of
// `words` (its texts and piece letters; a change of language writes every
// ply again). `clock` is the game's clock caption ("00:00"),
// `computer_seconds` the computer's time caption. A move played from a
// board rearranged in set-up mode (`edits`) follows its edit row.
void update_move_sheet(MoveSheet& sheet, MoveSheetCache& cache, const BoardHistory& history,
                       const PlyRecords& records, int last, int ply_on_view, const std::string& clock,
                       double computer_seconds, const SetupEdits& edits, const Words& words);

}  // namespace zelvo
