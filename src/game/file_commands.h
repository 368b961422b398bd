// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved-game commands: "Aç", "Farklı Kaydet", "Hızlı Yükle", "Hızlı
// Kaydet", "Son Oyuna Devam Et" and the PGN export. A file that cannot be
// written or read is reported to the player; the game on the board and the
// old file stay as they were.

#include <functional>
#include <map>
#include <string>

#include "files/file_writer.h"
#include "game/game_context.h"
#include "game/move_frames.h"
#include "game/ply_history.h"
#include "language/words.h"
#include "records/pgn.h"
#include "records/saved_game.h"

namespace zelvo {

// The dialog filter and extension of the saved-game files. The filters are
// texts of the catalogue, given to the dialogs in the interface's language.
inline constexpr const char* game_file_filter = N_("Zelvo Satranç Dosyası (*.zvc)|*.zvc||");
inline constexpr const char* game_file_extension = "zvc";
inline constexpr const char* quick_save_name = "ZelvoSatranc.dat";
// What "Aç" offers: the saved games and PGN files of other programs.
inline constexpr const char* open_file_filter =
    N_("Oyun Dosyaları (*.zvc *.pgn)|*.zvc;*.pgn|Zelvo Satranç Dosyası (*.zvc)|*.zvc|PGN Dosyası (*.pgn)|*.pgn||");

// Whether a file's name ends in ".pgn", in any case.
bool is_pgn_path(const std::string& path);

class FileCommands {
 public:
  // `start_fresh` clears the board for a loaded game: a whole new game
  // (message list and clock included) when its argument is true, only the
  // position and records otherwise.
  // `installed` is told when a game has been put on the board (a load or
  // an import), `kept` when a save of every ply comes to hold the whole game.
  FileCommands(GameContext& game, MoveFrames& frames, PlyHistory& history,
               std::function<void(bool whole_new_game)> start_fresh, std::function<void()> installed = {},
               std::function<void()> kept = {})
      : g_(game), frames_(frames), history_(history), start_fresh_(std::move(start_fresh)),
        installed_(std::move(installed)), kept_(std::move(kept)) {}

  // The three dialog commands give false when the dialog was cancelled.
  bool open_game();         // "Aç": the file dialog, then the load
  bool save_game_as();      // "Farklı Kaydet"
  void quick_load();        // "Hızlı Yükle"
  void quick_save();        // "Hızlı Kaydet"
  void resume_last_game();  // "Son Oyuna Devam Et": the game kept at the last exit
  bool export_pgn();        // "PGN Olarak Kaydet..."
  // A saved game named on the command line, opened as "Aç" opens the file
  // chosen in its dialog, a refusal said in the same words.
  void open_file_argument(const std::string& path);

  // Loads a saved game as "Aç" does, without the dialog; false (and nothing
  // changed) when the file is missing or damaged, the reason in
  // last_read_error(). Nothing is shown to the user.
  bool open_game_file(const std::string& path);
  ReadError last_read_error() const { return last_read_error_; }
  // Puts a whole game read elsewhere on the board as "Aç" does with a file.
  ReadError install_saved_game(const SavedGame& saved, bool whole_new_game);
  // Who opens a file of games from other programs (.pgn) that "Aç" or the
  // command line names; without one such a file is read as a saved game.
  void set_pgn_opener(std::function<void(const std::string&)> opener) { open_pgn_ = std::move(opener); }
  FileWriteResult save_game_file(const std::string& path);
  // Plies 0 to the ply counter as PGN, its words in the interface's language.
  FileWriteResult save_pgn_file(const std::string& path);
  // Where the PGN export reads what the game knows beyond the moves (the
  // coach's hints and grades); none by default.
  void set_pgn_notes(std::function<std::map<int, PgnNote>()> notes) { pgn_notes_ = std::move(notes); }
  std::string quick_save_path() const;
  std::string autosave_file() const;  // beside the quick save
  // A failed save, told in a message box in the interface's language.
  void report_save(const std::string& path, FileWriteResult result);
  // The file last taken from a file dialog or the command line.
  const std::string& game_path() const { return game_path_; }

 private:
  ReadError install_saved_game_file(const std::string& path, bool whole_new_game);
  bool load_and_report(const std::string& path, bool whole_new_game);
  // `title` is the Turkish text of the catalogue, shown translated; `text`
  // is already in the interface's language.
  void show_error(const std::string& title, const std::string& text);

  GameContext& g_;
  MoveFrames& frames_;
  PlyHistory& history_;
  std::function<void(bool)> start_fresh_;
  std::function<void()> installed_;
  std::function<void()> kept_;
  std::function<void(const std::string&)> open_pgn_;
  std::string game_path_;
  ReadError last_read_error_ = ReadError::none;
  std::function<std::map<int, PgnNote>()> pgn_notes_;
};

}  // namespace zelvo
