// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer's move search: a fixed-depth minimax with alpha-beta cuts
// over the moves piece_moves generates. It knows no check; losing a king
// shows as a fall of thousands in the material.
//
// Plies 1 and 2 are stored (the root candidates, and the user's replies to
// the candidate being searched) and ordered by evaluate; plies 3 to 6 are
// played in place on work_board inside the generator's visitors and taken
// back at once. The end positions are scored with evaluate at 2 plies and
// with the material alone at 4 and 6.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rules/board.h"

namespace zelvo {

// How far the computer's turn has come, for whoever shows it. A turn that
// falls back to the 2-ply search starts and finishes twice.
struct TurnProgress {
  enum class Stage {
    started,              // a search begins
    candidates_counted,   // value: how many root candidates there are
    candidate_searched,   // value: the number of the candidate taken up
    finished,             // the search is over; the move is not played yet
  };
  Stage stage;
  int value = 0;
};
using TurnProgressCallback = std::function<void(const TurnProgress&)>;

// A stored position: the 64 inner cells of a board, row 1 first, column 1
// first within a row. Storing and loading touch only these cells, so the
// frame of work_board keeps its 2.
struct StoredPosition {
  std::array<Code, 64> cells{};
};

void store_position(StoredPosition& slot, const BoardArray& board);
void load_position(BoardArray& board, const StoredPosition& slot);

// Whether a second thread would have a core of its own now: the machine
// has two and is otherwise about idle. On a busy machine the second thread
// runs only part of the time and the turn gets slower, not faster.
bool second_core_free();

// How hard the computer plays, and how deep it searches at each level. The
// numbers are those the settings file and zelvo-cli's --level use.
enum class Level : std::int16_t {
  very_easy = 0,  // "Çok Kolay"
  easy = 1,       // "Kolay"
  hard = 2,       // "Zor"
};
constexpr int plies_for(Level level) { return level == Level::hard ? 6 : level == Level::easy ? 4 : 2; }

// The lists hold slots 1..200 in play; a position with more moves (only the
// set-up mode builds one) makes them grow instead of losing moves.
inline constexpr int position_slots = 200;

// The search's state, owned by the game object; every turn resets what it
// needs, so a fresh SearchState and an old one search alike.
//   level            how deep the search goes (plies_for)
//   root_positions   slot k (1..root_count): the position after the k-th
//                    candidate move of the turn; slot 0 is never written
//   reply_positions  slot k (1..reply_count): the position after the k-th
//                    user reply to the candidate being searched
//   best_score       the value of the best accepted candidate (alpha);
//                    -30000 at the start of a turn
//   best_index       its slot; written only on acceptance, never reset
//   ply2_score..ply6_score  the running bound of each ply: even plies are
//                    minima (the user), odd plies maxima (the computer); each
//                    starts at the bound of the ply two above it
//   cut_flag         the ply being scanned is refuted: stop scanning it
//   values           the sorts' list of scores, one per slot
//   sort_order, sort_scratch  the sorts' working room
//   visits           visitor calls since construction (for the benchmark)
//   threads          how many threads search_root uses: 1 or 2, or 0 for
//                    2 at 6 plies when second_core_free(); the result, every
//                    count and everything the search leaves are the same
//                    either way
//   helper           the second thread's own boards and lists, kept from
//                    turn to turn once made
//   abandon          set only on the lists of a speculative search: when it
//                    reads true, search_replies stops (the value is unused)
//   lone_king        the live position at the start of the turn is a
//                    lone_king_ending: every score the search takes of a
//                    position (the sorts, the 2-ply replies, the last ply)
//                    is its material plus lone_king_terms; false, the search
//                    is as it ever was
struct RootHelper;

struct SearchState {
  Level level = Level::easy;
  std::vector<StoredPosition> root_positions;
  int root_count = 0;
  std::vector<StoredPosition> reply_positions;
  int reply_count = 0;
  double best_score = -30000;
  int best_index = 0;
  double ply2_score = 30000;
  double ply3_score = 0;
  double ply4_score = 0;
  double ply5_score = 0;
  double ply6_score = 0;
  bool cut_flag = false;
  std::vector<double> values;
  std::vector<int> sort_order;
  std::vector<StoredPosition> sort_scratch;
  std::uint64_t visits = 0;
  int threads = 0;
  std::shared_ptr<RootHelper> helper;
  const std::atomic<bool>* abandon = nullptr;
  bool lone_king = false;

  SearchState()
      : root_positions(position_slots + 1),
        reply_positions(position_slots + 1),
        values(position_slots + 1),
        sort_order(position_slots + 1),
        sort_scratch(position_slots + 1) {}
};

// The visitor of gen_comp_ply1: stores the position after the computer's
// move (a pawn reaching row 1 as a queen) as the next root candidate.
void store_root_move(BoardState& s, SearchState& ss, int to_col, int to_row, int from_col, int from_row);

// The generator instance of the root candidates: every move of the
// computer's piece on (col, row) of work_board, to store_root_move.
void gen_comp_ply1(BoardState& s, SearchState& ss, int col, int row);

// The root scan: gen_comp_ply1 for every computer piece of work_board,
// rows 8 down to 1, columns 1 to 8.
void scan_root_candidates(BoardState& s, SearchState& ss);

// Stores the computer's castling as one more candidate when it is allowed.
// Only a king's-side square (e8, f8, g8) the user can move to stops both
// castlings; a king's side that is merely blocked lets the queen's side be
// tried.
void add_comp_castling(BoardState& s, SearchState& ss);

// Orders the root candidates by evaluate, highest first, by the exchange
// sort whose exchange order decides between equal scores.
void sort_root_positions(BoardState& s, SearchState& ss);

// Searches every root candidate and sets best_score and best_index; a
// candidate that would become the best must pass repeats_history and
// king_box_test. Reports each candidate's number as it is taken up (a
// null callback reports nothing). At 4 or 6 plies on two threads it runs
// search_root_split.
void search_root(BoardState& s, SearchState& ss, const TurnProgressCallback& progress);

// The steps of one root candidate. search_candidate puts it on work_board
// and stores the user's replies (ply2_score 30000); search_candidate_replies
// sorts and searches them, leaving the candidate's value in ply2_score;
// accept_candidate then makes the i-th candidate the best if its value is
// higher and it passes both acceptance tests.
void search_candidate(BoardState& s, SearchState& ss, const StoredPosition& candidate);
void search_candidate_replies(BoardState& s, SearchState& ss);
void accept_candidate(BoardState& s, SearchState& ss, int i);

// The value a candidate that mates at once is played with.
inline constexpr double mate_in_one_score = 30000;

// The first root candidate, in the sorted order, after which the user has
// no move that leaves his king unattacked (the game's mate test: checkmate
// and stalemate alike) while no user piece can move onto the computer's
// king (pins ignored); 0 when none does. Counts no visits; work_board,
// target_mask and the king squares are left as they were.
int find_mating_candidate(BoardState& s, const SearchState& ss);

// search_root on two threads, with the very result of the one-thread loop
// (see root_split.cpp).
void search_root_split(BoardState& s, SearchState& ss, const TurnProgressCallback& progress);

// The visitor of gen_user_ply2: stores the position after the user's reply
// (a pawn reaching row 8 as a queen).
void store_reply_move(BoardState& s, SearchState& ss, int to_col, int to_row, int from_col, int from_row);

// The generator instance of the user's replies: every move of the user's
// piece on (col, row) of work_board, to store_reply_move.
void gen_user_ply2(BoardState& s, SearchState& ss, int col, int row);

// Orders the replies by evaluate, lowest (best for the user) first.
void sort_reply_positions(BoardState& s, SearchState& ss);

// ply2_score of the candidate being searched, from its stored replies.
void search_replies(BoardState& s, SearchState& ss);

}  // namespace zelvo
