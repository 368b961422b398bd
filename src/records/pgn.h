// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Games as PGN, the text form other chess programs read. The export keeps
// standard chess valid for them and loses nothing of what the game's own
// rules did: where those rules went further, a comment says so in words.

#include <map>
#include <string>

#include "files/file_writer.h"
#include "records/ply_moves.h"

namespace zelvo {

// What the game knows of a move beyond the move itself: a grade as a NAG
// (2 "?", 4 "??", 6 "?!") and a comment, written after the move.
struct PgnNote {
  int nag = 0;
  std::string comment;
};

struct PgnHeader {
  std::string white = "Oyuncu";
  int level = 1;     // the computer's level: 0 "Çok Kolay", 1 "Kolay", 2 "Zor"
  std::string date;  // "2026.12.14"; "????.??.??" when empty
  std::map<int, PgnNote> notes;  // by ply; a game without notes is written as ever
};

// The game from ply 0 to ply `n`:
// 1. The seven tags, and SetUp/FEN when the moves do not begin at the
//    standard start (a game set up from a position, or a board rearranged
//    in set-up mode: the moves then begin where the last rearrangement
//    left them, and a comment keeps the plies before it in coordinates).
// 2. The moves in English letters. A move the usual rules refuse (the
//    computer may answer a check with a check of its own) ends them: the
//    result is then "*" and a comment gives that move and every later one
//    in coordinates.
// 3. The result by the game's own end: "0-1" when the user has no move
//    keeping the king, "1-0" when the computer's turn found none, else "*";
//    a comment when standard chess would not end the game there (the game
//    counts a stalemated side as lost).
// A move played from a board rearranged in set-up mode (`edits`) starts the
// moves from that board, given in the FEN tag.
std::string pgn_text(const BoardHistory& history, const PlyRecords& records, int n, const PgnHeader& header,
                     const SetupEdits& edits = {});

// Writes pgn_text through the game's one file writer.
FileWriteResult write_pgn_file(const std::string& path, const BoardHistory& history, const PlyRecords& records,
                               int n, const PgnHeader& header, const SetupEdits& edits = {});

// Today's date on this machine in the form of the Date tag.
std::string pgn_date_today();

}  // namespace zelvo
