// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game of a PGN file, or a FEN position, made into the game's own
// history: the main line replayed ply by ply, with the records that play
// would have written for each. White's moves are the user's and go through
// the user's legality rule; Black's are the computer's, which the game
// never judges, so any move legal by the usual rules is taken. Where a move
// cannot be read, is ambiguous or is refused, the replay stops there and
// keeps what came before it.

#include <memory>
#include <optional>
#include <string>

#include "records/fen.h"
#include "records/loaded_game.h"
#include "records/pgn_reader.h"
#include "records/saved_game.h"

namespace zelvo {

enum class ImportStopReason {
  unreadable,       // not a move in any form the reader knows
  illegal,          // no piece can make it
  ambiguous,        // more than one piece can
  refused_by_game,  // legal in standard chess, refused by the game's own rules
  game_over,        // the game's rules ended the game before it
  history_full,     // past the history's 500 plies
};

struct ImportStop {
  int move_number = 1;
  bool black = false;
  std::string move;  // as written
  ImportStopReason reason = ImportStopReason::unreadable;
};

struct ImportedGame {
  std::unique_ptr<LoadedGame> game;  // the history and records, ply counter on the last ply
  int first_ply = 0;                 // the plies that set up the start position
  std::optional<ImportStop> stop;
  int underpromotions = 0;  // promotions to other pieces, made queens
  // The kept line ends with White's move: the computer answers it, so it
  // is played as the user's move on the ply before.
  bool answer_due = false;
  int answer_from = -1, answer_to = -1;  // square indexes of that move

  // The plies of moves taken.
  int moves_taken() const { return game->board.ply - first_ply; }
};

// Replays game `index` of `file`. nullopt, with a one-line reason, when its
// SetUp/FEN position is refused.
std::optional<ImportedGame> import_pgn_game(const PgnFile& file, std::size_t index, std::string& error);

// A game that starts at a FEN position, White to move (the rules of
// zelvo-cli from-fen); nullopt with the reason otherwise.
std::optional<ImportedGame> import_fen(const std::string& fen, std::string& error);

// Plies 0..n of an imported game as the saved-game loader gives them.
SavedGame imported_as_saved(const ImportedGame& imported, int n);

// "illegal", "ambiguous", ...: one word for scripts.
const char* stop_reason_word(ImportStopReason reason);

// "12." for White's move, "12..." for Black's.
std::string stop_move_number(const ImportStop& stop);

}  // namespace zelvo
