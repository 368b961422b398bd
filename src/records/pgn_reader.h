// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading PGN files written by other programs: one or many games, their
// tags, and the moves of each game's main line as patterns that a position
// can be searched for. Comments ({...} and ;...), escape lines (%...),
// variations ((...), nested to any depth), NAGs ($n), move numbers, "e.p."
// and the annotation marks are skipped. The text may be UTF-8 (with or
// without a byte order mark) or Latin-1, with Windows or Unix line ends,
// mixed in one file.
//
// Bounds, whatever the input: a file over pgn_size_limit is refused before
// it is read; the reader keeps the text (twice its size at most, when
// Latin-1 is turned into UTF-8), and per game only a few tags, each cut to
// pgn_tag_limit bytes, and where its moves lie in the text; at most
// pgn_game_limit games are listed. Nesting costs one counter, not a stack,
// and every pass over the text is linear in its length.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

inline constexpr std::size_t pgn_size_limit = 32u << 20;  // 32 MiB
inline constexpr std::size_t pgn_game_limit = 50000;
inline constexpr std::size_t pgn_tag_limit = 200;

// The tags the game uses of a PGN game, as text; empty when missing.
struct PgnGameInfo {
  std::string event, date, white, black, result, setup, fen;
  std::size_t moves_begin = 0, moves_end = 0;  // the movetext in PgnFile::text
  int plies = 0;                               // main-line moves counted
};

struct PgnFile {
  std::string text;  // the whole file as UTF-8
  std::vector<PgnGameInfo> games;
  bool games_left_out = false;  // more than pgn_game_limit games
};

// Reads a PGN text of any bytes. A text that holds no game at all (no tag
// and no move) gives an empty list.
PgnFile read_pgn_text(std::string_view bytes);

// Reads a PGN file; nullopt and a one-line reason in `error` when it cannot
// be read or is over the size limit.
std::optional<PgnFile> read_pgn_file(const std::string& path, std::string& error);

// Whether the text looks like PGN rather than anything else: a tag pair, or
// a move number followed by a move.
bool looks_like_pgn(std::string_view text);

// A move of the main line, as written: the token itself and what it asks.
struct MovePattern {
  enum class Kind { unreadable, castle_king_side, castle_queen_side, coordinates, san };
  Kind kind = Kind::unreadable;
  char piece = 'P';  // SAN: P, N, B, R, Q or K
  int from_col = 0, from_row = 0;  // 1..8, 0 where the text does not say
  int to_col = 0, to_row = 0;
  char promotion = 0;  // N, B, R or Q as written; 0 for none
};

// One move of a game's main line with the number it stands under.
struct PgnMove {
  std::string text;  // as written, without annotation marks
  MovePattern pattern;
};

// The main line of a game: its moves in order, kept up to `keep` (the rest
// is only counted).
std::vector<PgnMove> pgn_main_line(const PgnFile& file, const PgnGameInfo& game, std::size_t keep);

// Reads one move token: SAN in English letters ("e4", "exd5", "Nbd2",
// "R1a3", "e8=Q", "O-O", "0-0-0"), or coordinates ("e2e4", "e2-e4",
// "e2xe4", "e7e8q", "e7e8=Q", "Ng1-f3"); marks "+", "#", "!", "?" and an "e.p."
// suffix are ignored.
MovePattern read_move_pattern(std::string_view token);

}  // namespace zelvo
