// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A search for the user's side, White, under the game's own rules. The
// computer's search plays Black and must keep its moves, scores and visit
// counts; this one is separate and answers what the coach asks: the best
// move for White and what the position is worth.
//
// The rules it plays by are the game's: White's moves are those the user's
// legality rule allows (no move leaves the king where a black piece can
// move onto it; castling judged on the black reach map; en passant only
// right after a black double step), Black's are the computer's generator
// and its castling. A side without a move keeping its king has lost,
// stalemate or not: White with no allowed move is mated, and Black whose
// every move hands its king over loses it. Every promotion is to a queen.
//
// Scores are centipawns from White's side (a pawn is 100). A mate is
// mate_score less the plies it takes, so sooner mates score higher.
//
// The search object owns its tables, made once; a search allocates nothing
// and calls nothing virtual.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

#include "rules/board.h"

namespace zelvo::coach {

enum class CoachMoveKind : std::uint8_t { normal, castle_king_side, castle_queen_side, en_passant };

// A move by its squares, (column, row) 1..8; castling by its king's squares.
struct CoachMove {
  std::int8_t from_col = 0, from_row = 0, to_col = 0, to_row = 0;
  CoachMoveKind kind = CoachMoveKind::normal;
  bool valid() const { return from_col != 0; }
  friend bool operator==(const CoachMove&, const CoachMove&) = default;
};

// A position for the search. Which side moves is the caller's choice.
struct CoachPosition {
  BoardArray board{};  // framed, as the game keeps it
  bool white_king_side = false, white_queen_side = false;
  bool black_king_side = false, black_queen_side = false;
  int en_passant_col = 0;  // 1..8: a black pawn just stepped two rows on it
};

inline constexpr int mate_score = 100000;
inline constexpr int mate_bound = mate_score - 1000;  // any score beyond is a mate
inline constexpr int max_line = 64;

// A score in words: centipawns, or a mate in `mate` moves of White (> 0)
// or of Black (< 0).
struct ScoreView {
  int centipawns = 0;
  int mate = 0;
};
ScoreView view_score(int score);
// The same for a score of black_to_move: the moves still to come after
// White's move (0 when that move mated).
ScoreView view_score_after_move(int score);

struct SearchReport {
  bool has_move = false;  // White had an allowed move (for a White search)
  bool cancelled = false;
  CoachMove best{};
  int score = 0;  // from White's side
  // The line the search expects, best first, alternating from the side to
  // move; quiet end included, captures to the end of the exchange.
  std::array<CoachMove, max_line> line{};
  int line_length = 0;
  std::uint64_t nodes = 0;
};

class WhiteSearch {
 public:
  WhiteSearch();
  ~WhiteSearch();
  WhiteSearch(const WhiteSearch&) = delete;
  WhiteSearch& operator=(const WhiteSearch&) = delete;

  // The best move for White to `depth` plies (and captures beyond). When
  // `allowed` is not empty, only those moves are tried at the root. A set
  // `cancel` stops the search soon; the report then says so.
  SearchReport best_for_white(const CoachPosition& position, int depth, std::span<const CoachMove> allowed = {},
                              const std::atomic<bool>* cancel = nullptr);

  // The value of a position with Black to move, searched `depth` plies; its
  // line starts with Black's move. A mate is counted from White's move
  // before the position, so the score compares with best_for_white's.
  SearchReport black_to_move(const CoachPosition& position, int depth, const std::atomic<bool>* cancel = nullptr);

  // Every move the search would try for White at the root, at most 256;
  // gives how many it wrote (castling and en passant included as the
  // position's rights allow; legality is not judged).
  int white_candidates(const CoachPosition& position, std::span<CoachMove> out);

  // The position after `move` (by the side whose piece stands on its
  // from-square), with rights and en passant column updated.
  static CoachPosition after(const CoachPosition& position, const CoachMove& move);

  // The material of the board from White's side, in centipawns.
  static int material(const BoardArray& board);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zelvo::coach
