// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The coach: a hint for the user's next move and a review of the user's
// moves, both from the search for White (coach/white_search.h) at the
// depth of "Zor". Every move it proposes has passed the game's own
// legality rule for the user, so the game would never refuse it.
//
// Plain results only: the game decides what is shown and when. Each call
// may run on a thread of its own; a Coach is used by one thread at a time.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "coach/white_search.h"
#include "language/words.h"
#include "records/ply_moves.h"
#include "rules/board.h"

namespace zelvo::coach {

// The depth of the computer's "Zor" level, in plies.
inline constexpr int coach_depth = 6;

// Why the hinted (or better) move is good, as the search found it.
struct Reason {
  enum class Kind { mate, material, threat_parried, king_safe, positional };
  Kind kind = Kind::positional;
  int mate_in = 0;  // moves, for a mate
  int piece = 0;    // 1 pawn .. 6 king: the piece won or saved
  int gain = 0;     // centipawns won along the line, for material
};

// The sentence for a reason: present for a hint, past for a review's
// better move; in the language of `words` (Turkish without them).
std::string reason_text(const Reason& reason, bool past, const Words& words = {});

struct Hint {
  bool has_move = false;  // false: White has no move the game allows
  bool cancelled = false;
  CoachMove move{};
  int from_index = -1, to_index = -1;  // square indexes, 0 is a8
  int moving_kind = 0;                 // 1 pawn .. 6 king
  int score = 0;                       // centipawns from White's side, or a mate score
  std::string english;                 // "Nf3": short notation, English letters
  std::string turkish;                 // "Af3": short notation, Turkish letters
  Reason reason{};
};

// One user move of a game, reviewed.
struct ReviewedMove {
  int ply = 0;
  std::string played_english, played_turkish;
  std::string mark;  // "??", "?", "?!" or "-"
  bool better_exists = false;
  CoachMove best{};
  int best_from = -1, best_to = -1;  // square indexes of the better move
  std::string best_english, best_turkish;
  int best_score = 0;   // from White's side, before the move
  int score_after = 0;  // from White's side, after the played move (a black_to_move score)
  Reason best_reason{};
};

// The review's progress: plies done of plies to review.
using ReviewProgress = std::function<void(int done, int total)>;

// A best_for_white score in words: "-120", or "mate 2" / "mate -1".
std::string score_words(int score);
// A score after White's move (black_to_move): the same, the mate counted
// in the moves still to come ("mate 0" when that move mated).
std::string score_after_words(int score);

// The mark for a move that scored `played` where the best scored `best`.
std::string mark_for(int best, int played);

// The position of layer `ply` with White to move and the rights of its record.
CoachPosition position_of_layer(const BoardHistory& history, const PlyRecords& records, int ply);

class Coach {
 public:
  // `depth` in plies; tests of odd boards may ask for less.
  explicit Coach(int depth = coach_depth);
  ~Coach();

  // The hint for White in the live position of `board` (main_board at ply
  // board.ply, the history behind it, the user's castling rights).
  Hint hint(const BoardState& board, const std::atomic<bool>* cancel = nullptr);

  // The hint for layer `ply` of a history.
  Hint hint_at(const BoardHistory& history, const PlyRecords& records, int ply,
               const std::atomic<bool>* cancel = nullptr);

  // Every user move of plies 1..n; plies that are not user moves (the
  // computer's, passes, set-up edits) are skipped. A cancel returns what
  // was reviewed so far.
  std::vector<ReviewedMove> review(const BoardHistory& history, const PlyRecords& records, int n,
                                   const ReviewProgress& progress = {}, const std::atomic<bool>* cancel = nullptr);

  // The moves the game's rule would let the user play on the scratch
  // position set up from layer `ply` (for the tests).
  std::vector<CoachMove> allowed_moves(const BoardHistory& history, const PlyRecords& records, int ply);

 private:
  struct Scratch;
  Hint hint_on_scratch(const std::atomic<bool>* cancel);
  std::vector<CoachMove> allowed_on_scratch();
  Reason find_reason(const CoachPosition& position, const SearchReport& best, const std::atomic<bool>* cancel);
  void load_layer(const BoardHistory& history, const PlyRecords& records, int ply);

  std::unique_ptr<Scratch> scratch_;
  WhiteSearch search_;
  int depth_;
};

}  // namespace zelvo::coach
