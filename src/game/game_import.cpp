// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game_import.h"

#include "game/game.h"
#include "game/import_texts.h"
#include "records/fen.h"
#include "records/pgn.h"

namespace zelvo {

namespace {

// Strips spaces, tabs, carriage returns and line feeds from both ends only, so "  e4 e5\r\n"
// becomes "e4 e5". A text made only of these characters becomes empty, which paste_text reports as
// clipboard_empty.
std::string trimmed(const std::string& text) {
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// A FEN record is one line whose first field holds the eight ranks.
bool looks_like_fen(const std::string& text) {
  // PGN tag pairs use brackets, so any text with a '[' or more than one line goes on to the PGN
  // test instead.
  if (text.find('\n') != std::string::npos || text.find('[') != std::string::npos) return false;
  // The first field ends at the first space; with no space, find gives npos and substr keeps the
  // whole text.
  const std::string first = text.substr(0, text.find(' '));
  int slashes = 0;
  for (char ch : first) slashes += ch == '/';
  // Seven slashes separate eight ranks, as in "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq
  // - 0 1". Only the count is checked here; import_fen judges the rest.
  return slashes == 7;
}

}  // namespace

std::vector<GameListRow> game_list_rows(const PgnFile& file) {
  std::vector<GameListRow> rows;
  rows.reserve(file.games.size());
  for (const PgnGameInfo& g : file.games)
    rows.push_back({g.white, g.black, g.event, g.date, g.result, (g.plies + 1) / 2});
  return rows;
}

// The sentence about where the import stopped comes first, then the underpromotion note on its own
// line. When neither applies, the text is empty, and open_pgn then shows no message box.
std::string import_report(const Words& words, const ImportedGame& imported) {
  namespace t = import_texts;
  std::string text;
  if (imported.stop) {
    const ImportStop& stop = *imported.stop;
    // The three placeholders take the move number, the move as written and the reason in the
    // player's language.
    text += words.fill("İçe aktarma {1} {2} hamlesinde durdu: {3}.",
                       {stop_move_number(stop), stop.move, words.text(t::stop_reason(stop.reason))});
    text += " ";
    text += words.text(t::stopped_before);
  }
  if (imported.underpromotions > 0) {
    // The line break goes in only when the stop sentence is already there.
    if (!text.empty()) text += "\n";
    text += std::string(words.text(t::queens_only)) + " (" + std::to_string(imported.underpromotions) + ").";
  }
  return text;
}

// Without services, the message is dropped and nothing is shown.
void GameImports::tell(const std::string& text) {
  if (g_.services) g_.services->show_error(std::string(g_.words.text(import_texts::title)), text);
}

std::string GameImports::said(std::string_view text) const { return std::string(g_.words.text(text)); }

void GameImports::install(const ImportedGame& imported) {
  // When a White move is due an answer, that last ply is left out of the saved game and played
  // again through play_move, so the computer replies to it. For example, ply 7 with answer_due
  // saves 6 plies and then plays the seventh.
  const int n = imported.game->board.ply - (imported.answer_due ? 1 : 0);
  files_.install_saved_game(imported_as_saved(imported, n), false);
  if (imported.answer_due) game_.play_move(imported.answer_from, imported.answer_to);
}

bool GameImports::open_pgn(const PgnFile& file, const MayReplace& may_replace) {
  if (file.games.empty()) {
    tell(said(import_texts::no_game_in_file));
    return false;
  }
  std::size_t index = 0;
  if (file.games.size() > 1) {
    // Without services, the first game is taken. A cancel, or an index past the last game, returns
    // false and leaves the board as it is.
    const auto chosen = g_.services ? g_.services->choose_game(game_list_rows(file)) : std::optional<std::size_t>(0);
    if (!chosen || *chosen >= file.games.size()) return false;
    index = *chosen;
  }
  std::string error;
  const auto imported = import_pgn_game(file, index, error);
  if (!imported) {
    tell(said(import_texts::setup_refused) + ": " + error);
    return false;
  }
  // The game stopped before any move was taken, so there is nothing to install; the report tells
  // where and why.
  if (imported->stop && imported->moves_taken() == 0) {
    tell(said(import_texts::first_move_refused) + "\n" + import_report(g_.words, *imported));
    return false;
  }
  // The replace question comes only after the game is known to be importable. An empty MayReplace
  // replaces without asking.
  if (may_replace && !may_replace()) return false;
  install(*imported);
  // The report is shown after install, so the game is already on the board when it appears.
  if (const std::string report = import_report(g_.words, *imported); !report.empty()) tell(report);
  return true;
}

bool GameImports::open_pgn_file(const std::string& path, const MayReplace& may_replace) {
  std::string error;
  const auto file = read_pgn_file(path, error);
  if (!file) {
    // Which of the two reasons is told rests on the word "larger" in the reader's error text.
    const bool too_big = error.find("larger") != std::string::npos;
    tell(said(import_texts::pgn_unreadable) + " (" +
         said(too_big ? import_texts::file_too_big : import_texts::file_not_readable) + "): " + path);
    return false;
  }
  return open_pgn(*file, may_replace);
}

bool GameImports::open_dropped_file(const std::string& path, const MayReplace& may_replace) {
  if (is_pgn_path(path)) return open_pgn_file(path, may_replace);
  // Only an all-lowercase or all-uppercase extension is matched, so ".Zvc" reaches unknown_file.
  // Paths shorter than four characters skip this test.
  if (path.size() >= 4 && (path.substr(path.size() - 4) == ".zvc" || path.substr(path.size() - 4) == ".ZVC")) {
    if (may_replace && !may_replace()) return false;
    files_.open_file_argument(path);
    return true;
  }
  tell(said(import_texts::unknown_file) + ": " + path);
  return false;
}

bool GameImports::paste_text(const std::string& raw, const MayReplace& may_replace) {
  const std::string text = trimmed(raw);
  if (text.empty()) {
    tell(said(import_texts::clipboard_empty));
    return false;
  }
  // The FEN test runs before the PGN one. A one-line text with seven slashes in its first field
  // always goes to import_fen, and a refusal there is told, not retried as PGN.
  if (looks_like_fen(text)) {
    std::string error;
    const auto imported = import_fen(text, error);
    if (!imported) {
      tell(said(import_texts::fen_refused) + ": " + error);
      return false;
    }
    if (may_replace && !may_replace()) return false;
    install(*imported);
    return true;
  }
  // A text over pgn_size_limit is told as not a game rather than read.
  if (text.size() <= pgn_size_limit && looks_like_pgn(text)) return open_pgn(read_pgn_text(text), may_replace);
  tell(said(import_texts::clipboard_not_game));
  return false;
}

std::string GameImports::fen_text() const {
  // The FEN is taken at board.ply, the ply on view, which need not be the game's last.
  return fen_of_ply(g_.board.board_history, history_.records(), g_.board.ply);
}

std::string GameImports::pgn_text() const {
  PgnHeader header;
  header.level = g_.settings.level;
  header.date = pgn_date_today();
  // The same text as the PGN file, in every language.
  return zelvo::pgn_text(g_.board.board_history, history_.records(), g_.board.ply, header);
}

}  // namespace zelvo
