// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bringing a game in from other programs, and handing one out: a PGN file
// opened with "Aç", named on the command line or dropped on the window (a
// file of several games offers the list to choose from), a saved game
// dropped on the window, a FEN or PGN text pasted, and the FEN and PGN of
// the game for the clipboard. What could not be taken is told in a message
// box, with the move and the reason where a game stopped early.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/file_commands.h"
#include "game/game_context.h"
#include "game/pgn_import.h"
#include "game/ply_history.h"
#include "language/words.h"
#include "records/pgn_reader.h"

namespace zelvo {

class Game;

// The rows of the list to choose from for a file's games.
std::vector<GameListRow> game_list_rows(const PgnFile& file);

// The report of an import, in the player's words and language; empty when
// the whole game was taken as it was written.
std::string import_report(const Words& words, const ImportedGame& imported);

class GameImports {
 public:
  // Asked before a game read from a paste or a drop replaces the one on the
  // board; false keeps the board as it is.
  using MayReplace = std::function<bool()>;

  GameImports(Game& game, GameContext& context, FileCommands& files, const PlyHistory& history)
      : game_(game), g_(context), files_(files), history_(history) {}

  // A PGN file: the list when it holds several games, then the game chosen.
  // False when nothing was opened (refused, or the list cancelled).
  bool open_pgn_file(const std::string& path, const MayReplace& may_replace = {});
  // A file dropped on the window: a saved game as "Aç" opens it, a PGN file
  // as above, anything else refused.
  bool open_dropped_file(const std::string& path, const MayReplace& may_replace = {});
  // "Yapıştır": a FEN or a PGN text becomes the game on the board.
  bool paste_text(const std::string& text, const MayReplace& may_replace = {});
  // "FEN Kopyala", "PGN Kopyala": the FEN of the ply on view, the game from
  // its start to the ply on view as PGN (its words in the interface's
  // language).
  std::string fen_text() const;
  std::string pgn_text() const;

  // Puts an imported game on the board: its plies up to the last one, and a
  // last move of White's played as the user's move, which the computer
  // answers at the level set.
  void install(const ImportedGame& imported);

 private:
  bool open_pgn(const PgnFile& file, const MayReplace& may_replace);
  // A message box titled "Oyunu Al", `text` in the interface's language.
  void tell(const std::string& text);
  // A text of import_texts.h in the interface's language.
  std::string said(std::string_view text) const;

  Game& game_;
  GameContext& g_;
  FileCommands& files_;
  const PlyHistory& history_;
};

}  // namespace zelvo
