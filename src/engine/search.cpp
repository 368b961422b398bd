// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/search.h"

#include <algorithm>
#include <cstring>

#include "engine/acceptance.h"
#include "engine/evaluate.h"
#include "rules/legality.h"
#include "rules/movegen.h"

namespace zelvo {

// The eight cells of row r lie side by side in a board array, from column 1.
static Code* row_cells(BoardArray& board, int r) { return &board.cells[(r + 1) * 12 + 2]; }
static const Code* row_cells(const BoardArray& board, int r) { return &board.cells[(r + 1) * 12 + 2]; }

void store_position(StoredPosition& slot, const BoardArray& board) {
  for (int r = 1; r <= 8; ++r) std::memcpy(&slot.cells[(r - 1) * 8], row_cells(board, r), 8 * sizeof(Code));
}

void load_position(BoardArray& board, const StoredPosition& slot) {
  for (int r = 1; r <= 8; ++r) std::memcpy(row_cells(board, r), &slot.cells[(r - 1) * 8], 8 * sizeof(Code));
}

namespace {

// Slot k of a list, growing the list (and the sorts' value list) when a
// position has more moves than the lists were made for.
StoredPosition& slot_for(std::vector<StoredPosition>& list, std::vector<double>& values, int k) {
  if (k >= static_cast<int>(list.size())) list.resize(std::max<std::size_t>(list.size() * 2, k + 1));
  if (k >= static_cast<int>(values.size())) values.resize(list.size());
  return list[k];
}

// The far row of a side and its pawn and queen: a pawn arriving there turns
// into a queen at once, and taking the move back restores the pawn.
template <Side S>
struct Promotion {
  static constexpr int far_row = S == Side::computer ? 1 : 8;
  static constexpr Code pawn = S == Side::computer ? piece::comp_pawn : piece::user_pawn;
  static constexpr Code queen = S == Side::computer ? piece::comp_queen : piece::user_queen;
};

// Plays a move on the board as every visitor of the search does, with the
// promotion, and stores the position in the slot; the board is as it was
// on return.
template <Side S>
void store_after_move(BoardArray& b, StoredPosition& slot, int tc, int tr, int fc, int fr) {
  using P = Promotion<S>;
  const Code moving = b(fr, fc);
  const Code captured = b(tr, tc);
  b(tr, tc) = moving;
  b(fr, fc) = piece::empty;
  if (b(P::far_row, tc) == P::pawn) b(P::far_row, tc) = P::queen;
  store_position(slot, b);
  b(fr, fc) = moving;
  b(tr, tc) = captured;
}

// The scans of the search: every cell in order, the side's generator
// instance for each cell holding a piece of the side, and the cut test after
// every cell, piece or not. A scan that starts with the flag already set
// handles its first cell and stops; either way it leaves the flag clear.
template <Side S, bool Downwards, class Generator>
inline void scan_cells(BoardArray& b, bool& cut_flag, Generator&& generate) {
  for (int i = 0; i < 8; ++i) {
    const int r = Downwards ? 8 - i : 1 + i;
    for (int c = 1; c <= 8; ++c) {
      const Code code = b(r, c);
      if (S == Side::computer ? code > 0 : code < 0) generate(c, r);
      if (cut_flag) {
        cut_flag = false;
        return;
      }
    }
  }
}

// Plies 3 to 6, played in place on work_board. The bounds travel through
// the SearchState, as the rest of the search reads them there.
//
// The material of work_board is kept up to date with every cell a visitor
// writes instead of being added up at each end position: every write
// changes the sum by the new code minus the old one, so the running total
// is always the sum of the 64 cells, whatever the visitors do.
//
// So are the squares each side occupies, one bit per square, bit
// (8 - row) * 8 + column - 1: rising bit order is the downward scan's cell
// order, and within a scan only the side's own cells call a generator. The
// scans walk the bits instead of all 64 cells. A move can change who holds
// a square only through its two cells; a promotion keeps the side.
//
// LoneKing: the turn's lone_king mode. Each move of the last ply is then
// scored one by one, its material plus lone_king_terms; the other
// instance is the search exactly as it is without the mode.
template <bool LoneKing>
class DeepSearch {
 public:
  DeepSearch(BoardState& s, SearchState& ss) : b_(s.work_board), ss_(ss) {}

  // The ply-3 scan of search_replies, on the reply now in work_board.
  void scan_ply3() {
    material_ = material_total(b_);
    resting_pawn_ = false;
    for (int c = 1; c <= 8; ++c) resting_pawn_ |= b_(Promotion<Side::user>::far_row, c) == piece::user_pawn;
    comp_ = user_ = 0;
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c) {
        const Code code = b_(r, c);
        if (code > 0) comp_ |= bit(c, r);
        if (code < 0) user_ |= bit(c, r);
      }
    scan<false>(comp_, [this](int c, int r) { gen_comp_ply3(c, r); });
  }

 private:
  struct Undo {
    Code moving, captured;
    std::uint64_t comp, user;
  };

  static std::uint64_t bit(int c, int r) { return std::uint64_t{1} << ((8 - r) * 8 + c - 1); }

  // scan_cells over the side's squares: the cut test after an empty cell
  // matters only when the flag is already set as the scan starts, where it
  // stops the scan at its first cell unless that cell holds a piece.
  // Upwards, rows 1 to 8: the rows' bytes in reverse order.
  template <bool Downwards, class Generator>
  void scan(std::uint64_t squares, Generator&& generate) {
    if (!Downwards) squares = __builtin_bswap64(squares);
    if (ss_.cut_flag && !(squares & 1)) {
      ss_.cut_flag = false;
      return;
    }
    while (squares) {
      const int i = __builtin_ctzll(squares);
      squares &= squares - 1;
      const int c = (i & 7) + 1;
      const int r = Downwards ? 8 - (i >> 3) : (i >> 3) + 1;
      generate(c, r);
      if (ss_.cut_flag) {
        ss_.cut_flag = false;
        return;
      }
    }
  }

  template <Side S>
  Undo play(int tc, int tr, int fc, int fr) {
    using P = Promotion<S>;
    const Undo u{b_(fr, fc), b_(tr, tc), comp_, user_};
    b_(tr, tc) = u.moving;
    b_(fr, fc) = piece::empty;
    std::uint64_t& own = S == Side::computer ? comp_ : user_;
    std::uint64_t& other = S == Side::computer ? user_ : comp_;
    own = (own & ~bit(fc, fr)) | bit(tc, tr);
    other &= ~bit(tc, tr);
    material_ -= u.captured;
    if (b_(P::far_row, tc) == P::pawn) {
      b_(P::far_row, tc) = P::queen;
      material_ += P::queen - P::pawn;
    }
    return u;
  }

  void take_back(const Undo& u, int tc, int tr, int fc, int fr) {
    material_ += (u.moving - b_(fr, fc)) + (u.captured - b_(tr, tc));
    b_(fr, fc) = u.moving;
    b_(tr, tc) = u.captured;
    comp_ = u.comp;
    user_ = u.user;
  }

  // The generator instances of plies 3 to 6, each bound to its visitor.
  void gen_comp_ply3(int c, int r) {
    piece_moves<Side::computer>(b_, c, r, [this](int tc, int tr, int fc, int fr) { visit_ply3(tc, tr, fc, fr); });
  }
  void gen_user_ply4(int c, int r) {
    if (!LoneKing && ss_.level == Level::easy && !resting_pawn_) {
      last_ply_piece(ss_.ply4_score, ss_.ply3_score, c, r);
      return;
    }
    if (LoneKing && ss_.level == Level::easy) lone_king_before_last_ply(c, r);
    piece_moves<Side::user>(b_, c, r, [this](int tc, int tr, int fc, int fr) { visit_ply4(tc, tr, fc, fr); });
  }
  void gen_comp_ply5(int c, int r) {
    piece_moves<Side::computer>(b_, c, r, [this](int tc, int tr, int fc, int fr) { visit_ply5(tc, tr, fc, fr); });
  }
  void gen_user_ply6(int c, int r) {
    if (!LoneKing && !resting_pawn_) {
      last_ply_piece(ss_.ply6_score, ss_.ply5_score, c, r);
      return;
    }
    if (LoneKing) lone_king_before_last_ply(c, r);
    piece_moves<Side::user>(b_, c, r, [this](int tc, int tr, int fc, int fr) { visit_ply6(tc, tr, fc, fr); });
  }

  // The last ply, a piece at a time. Between the moves of one piece there
  // is no cut test and the bound only falls, so together they do what the
  // lowest material among them does: the bound falls to it if it is lower,
  // and the flag is set if it then is at or below the limit. Each move
  // still counts as a visitor call. A move's material needs only what it
  // captures and whether a pawn is promoted, so none is written out. (A
  // pawn resting on the far row would change the board as a move passes;
  // a board with one goes move by move through visit_ply4 and visit_ply6.)
  void last_ply_piece(double& bound, double limit, int c, int r) {
    int count = 0, gain = 0;  // gain: the most a move takes off the material
    const auto reach = [&](int taken) {
      ++count;
      gain = taken > gain ? taken : gain;
    };
    const BoardArray& b = b_;
    constexpr int promotion = -(piece::user_queen - piece::user_pawn);
    constexpr Code frame = piece::frame;
    switch (-b(r, c)) {
      case piece::comp_pawn: {
        const int bonus = r + 1 == Promotion<Side::user>::far_row ? promotion : 0;
        if (r == 2 && b(3, c) == piece::empty && b(4, c) == piece::empty) reach(0);
        if (b(r + 1, c) == piece::empty) reach(bonus);
        if (const Code x = b(r + 1, c + 1); x > 0 && x != frame) reach(x + bonus);
        if (const Code x = b(r + 1, c - 1); x > 0 && x != frame) reach(x + bonus);
        break;
      }
      case piece::comp_knight: {
        constexpr int jumps[8][2] = {{2, 1}, {2, -1}, {-2, -1}, {-2, 1}, {1, 2}, {-1, 2}, {1, -2}, {-1, -2}};
        for (const auto& j : jumps)
          if (const Code x = b(r + j[1], c + j[0]); x >= 0 && x != frame) reach(x);
        break;
      }
      case piece::comp_bishop:
        slide_reach(c, r, 1, 1, reach), slide_reach(c, r, 1, -1, reach);
        slide_reach(c, r, -1, 1, reach), slide_reach(c, r, -1, -1, reach);
        break;
      case piece::comp_rook:
        slide_reach(c, r, 0, 1, reach), slide_reach(c, r, 0, -1, reach);
        slide_reach(c, r, 1, 0, reach), slide_reach(c, r, -1, 0, reach);
        break;
      case piece::comp_queen:
        slide_reach(c, r, 1, 1, reach), slide_reach(c, r, 1, -1, reach);
        slide_reach(c, r, -1, 1, reach), slide_reach(c, r, -1, -1, reach);
        slide_reach(c, r, 0, 1, reach), slide_reach(c, r, 0, -1, reach);
        slide_reach(c, r, 1, 0, reach), slide_reach(c, r, -1, 0, reach);
        break;
      default: {  // the king
        constexpr int steps[8][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        for (const auto& d : steps)
          if (const Code x = b(r + d[1], c + d[0]); x >= 0 && x != frame) reach(x);
        break;
      }
    }
    ss_.visits += static_cast<std::uint64_t>(count);
    if (count == 0) return;
    const double m = material_ - gain;
    if (m < bound) {
      bound = m;
      if (bound <= limit) ss_.cut_flag = true;
    }
  }

  // A user slider's moves in one direction: empty squares, then a computer
  // piece to take or the end.
  template <class Reach>
  void slide_reach(int c, int r, int dc, int dr, Reach& reach) const {
    for (int k = 1;; ++k) {
      const Code x = b_(r + k * dr, c + k * dc);
      if (x == piece::empty) {
        reach(0);
        continue;
      }
      if (x > 0 && x != piece::frame) reach(x);
      return;
    }
  }

  // A computer move at ply 3: the user's best answer at ply 4 raises the
  // maximum of ply 3; reaching the bound of ply 2 refutes ply 2's move.
  void visit_ply3(int tc, int tr, int fc, int fr) {
    ++ss_.visits;
    const Undo u = play<Side::computer>(tc, tr, fc, fr);
    ss_.ply4_score = ss_.ply2_score;
    scan<true>(user_, [this](int c, int r) { gen_user_ply4(c, r); });
    if (ss_.ply4_score >= ss_.ply3_score) {
      ss_.ply3_score = ss_.ply4_score;
      if (ss_.ply3_score >= ss_.ply2_score) ss_.cut_flag = true;
    }
    take_back(u, tc, tr, fc, fr);
  }

  // The material after a user move at the last ply. Nothing deeper runs,
  // so the move is not written out: the promotion test reads the far-row
  // cell of the destination's column as the move would leave it. The one
  // lasting change a move can make is a pawn already resting on that cell
  // (no position reached by play holds one) turning into a queen, which
  // taking the move back does not undo; it is made here the same way.
  int material_after_last_move(int tc, int tr, int fc, int fr) {
    using P = Promotion<Side::user>;
    const Code moving = b_(fr, fc);
    int m = material_ - b_(tr, tc);
    const Code far = tr == P::far_row ? moving : (fr == P::far_row && fc == tc) ? piece::empty : b_(P::far_row, tc);
    if (far == P::pawn) {
      m += P::queen - P::pawn;
      if (tr != P::far_row) {
        b_(P::far_row, tc) = P::queen;
        material_ += P::queen - P::pawn;
      }
    }
    return m;
  }

  // A user move at ply 4: the end of the 4-ply search, or the start of ply 5.
  // The end is kept small enough to be compiled into its generator.
  void visit_ply4(int tc, int tr, int fc, int fr) {
    ++ss_.visits;
    if (ss_.level == Level::hard) {
      ply5_after(tc, tr, fc, fr);
      return;
    }
    double m = material_after_last_move(tc, tr, fc, fr);
    if constexpr (LoneKing) m += lone_king_leaf(tc, tr);
    if (m < ss_.ply4_score) {
      ss_.ply4_score = m;
      if (ss_.ply4_score <= ss_.ply3_score) ss_.cut_flag = true;
    }
  }

  [[gnu::noinline]] void ply5_after(int tc, int tr, int fc, int fr) {
    const Undo u = play<Side::user>(tc, tr, fc, fr);
    ss_.ply5_score = ss_.ply3_score;
    scan<true>(comp_, [this](int c, int r) { gen_comp_ply5(c, r); });
    if (ss_.ply5_score <= ss_.ply4_score) {
      ss_.ply4_score = ss_.ply5_score;
      if (ss_.ply4_score <= ss_.ply3_score) ss_.cut_flag = true;
    }
    take_back(u, tc, tr, fc, fr);
  }

  void visit_ply5(int tc, int tr, int fc, int fr) {
    ++ss_.visits;
    const Undo u = play<Side::computer>(tc, tr, fc, fr);
    ss_.ply6_score = ss_.ply4_score;
    scan<true>(user_, [this](int c, int r) { gen_user_ply6(c, r); });
    if (ss_.ply6_score >= ss_.ply5_score) {
      ss_.ply5_score = ss_.ply6_score;
      if (ss_.ply5_score >= ss_.ply4_score) ss_.cut_flag = true;
    }
    take_back(u, tc, tr, fc, fr);
  }

  // A user move at ply 6: the end of the 6-ply search.
  void visit_ply6(int tc, int tr, int fc, int fr) {
    ++ss_.visits;
    double m = material_after_last_move(tc, tr, fc, fr);
    if constexpr (LoneKing) m += lone_king_leaf(tc, tr);
    if (m < ss_.ply6_score) {
      ss_.ply6_score = m;
      if (ss_.ply6_score <= ss_.ply5_score) ss_.cut_flag = true;
    }
  }

  // lone_king_terms after a move of the user's king (his only piece) at the
  // last ply. Its room is taken once, before its moves: a step within the
  // room leaves the room as it is.
  void lone_king_before_last_ply(int c, int r) {
    room_ = lone_king_room_terms(b_, c, r);
    comp_king_col_ = comp_king_row_ = 0;
    for (std::uint64_t squares = comp_; squares; squares &= squares - 1) {
      const int i = __builtin_ctzll(squares);
      if (b_(8 - (i >> 3), (i & 7) + 1) == piece::comp_king) comp_king_col_ = (i & 7) + 1, comp_king_row_ = 8 - (i >> 3);
    }
  }
  double lone_king_leaf(int tc, int tr) const {
    if (comp_king_col_ == 0) return 0;
    return room_ + lone_king_place_terms(tc, tr, comp_king_col_, comp_king_row_);
  }

  BoardArray& b_;
  SearchState& ss_;
  int material_ = 0;
  bool resting_pawn_ = false;  // a user pawn on row 8 (see last_ply_piece)
  double room_ = 0;            // lone king: the room terms at the last ply
  int comp_king_col_ = 0, comp_king_row_ = 0;
  std::uint64_t comp_ = 0, user_ = 0;
};

// A position's score in the lone_king mode: the material and what mating
// the king needs. The phase's own terms are left out, as one of them pulls
// the user's king up the board, away from the edge the mate needs.
double lone_king_score(const BoardArray& b) { return material_sum(b) + lone_king_terms(b); }

// The exchange sort of both lists: for every pair i < j in this order,
// exchange when the pair is out of order. Ties keep the order of the pass,
// and the search's choice between equal values depends on it.
//
// The exchanges are made on slot numbers, and the positions are moved to
// their places once at the end: the lists end up exactly as if each
// exchange had moved the positions through work_board, and work_board is
// left holding what the last of those exchanges put there.
template <bool Descending>
void sort_positions(BoardState& s, SearchState& ss, std::vector<StoredPosition>& slots, int n) {
  std::vector<double>& v = ss.values;
  std::vector<int>& order = ss.sort_order;
  if (static_cast<int>(order.size()) <= n) order.resize(slots.size());
  if (static_cast<int>(ss.sort_scratch.size()) <= n) ss.sort_scratch.resize(slots.size());

  for (int k = 1; k <= n; ++k) {
    load_position(s.work_board, slots[k]);
    v[k] = ss.lone_king ? lone_king_score(s.work_board) : evaluate(s, s.work_board);
    order[k] = k;
  }
  int last_moved = 0;  // the slot whose position served last as the temporary
  for (int i = 1; i <= n - 1; ++i) {
    // Entry i is held aside while j runs; the exchanges are selects, as
    // whether one happens depends on the scores alone.
    double vi = v[i];
    int oi = order[i];
    for (int j = i + 1; j <= n; ++j) {
      const double vj = v[j];
      const int oj = order[j];
      const bool exchange = Descending ? vi < vj : vi > vj;
      last_moved = exchange ? oi : last_moved;
      v[j] = exchange ? vi : vj;
      order[j] = exchange ? oi : oj;
      vi = exchange ? vj : vi;
      oi = exchange ? oj : oi;
    }
    v[i] = vi;
    order[i] = oi;
  }
  if (last_moved == 0) return;

  for (int k = 1; k <= n; ++k) ss.sort_scratch[k] = slots[k];
  for (int k = 1; k <= n; ++k) slots[k] = ss.sort_scratch[order[k]];
  load_position(s.work_board, ss.sort_scratch[last_moved]);
}

}  // namespace

void store_root_move(BoardState& s, SearchState& ss, int to_col, int to_row, int from_col, int from_row) {
  ++ss.visits;
  ++ss.root_count;
  StoredPosition& slot = slot_for(ss.root_positions, ss.values, ss.root_count);
  store_after_move<Side::computer>(s.work_board, slot, to_col, to_row, from_col, from_row);
}

void store_reply_move(BoardState& s, SearchState& ss, int to_col, int to_row, int from_col, int from_row) {
  ++ss.visits;
  ++ss.reply_count;
  StoredPosition& slot = slot_for(ss.reply_positions, ss.values, ss.reply_count);
  store_after_move<Side::user>(s.work_board, slot, to_col, to_row, from_col, from_row);
}

void gen_comp_ply1(BoardState& s, SearchState& ss, int col, int row) {
  piece_moves<Side::computer>(s.work_board, col, row,
                              [&](int tc, int tr, int fc, int fr) { store_root_move(s, ss, tc, tr, fc, fr); });
}

void gen_user_ply2(BoardState& s, SearchState& ss, int col, int row) {
  piece_moves<Side::user>(s.work_board, col, row,
                          [&](int tc, int tr, int fc, int fr) { store_reply_move(s, ss, tc, tr, fc, fr); });
}

void scan_root_candidates(BoardState& s, SearchState& ss) {
  // Rows 8 down to 1; unlike the search's scans, this one has no cut test.
  for (int r = 8; r >= 1; --r)
    for (int c = 1; c <= 8; ++c)
      if (s.work_board(r, c) > 0) gen_comp_ply1(s, ss, c, r);
}

void add_comp_castling(BoardState& s, SearchState& ss) {
  using namespace piece;
  // 1. Every square a user piece can move to in the live position.
  clear_target_mask(s);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) gen_user_targets(s, s.main_board, c, r);

  const BoardArray& mask = s.target_mask;
  const BoardArray& w = s.work_board;

  // 2. King's side. A king's-side square the user can reach forbids castling
  // altogether; a king's side that is only blocked leaves the queen's side.
  if (s.comp_castle[1]) {
    if (mask(8, 5) == 1 || mask(8, 6) == 1 || mask(8, 7) == 1) return;
    if (w(8, 5) == comp_king && w(8, 6) == empty && w(8, 7) == empty && w(8, 8) == comp_rook) {
      ++ss.root_count;
      StoredPosition& slot = slot_for(ss.root_positions, ss.values, ss.root_count);
      BoardArray castled = w;
      castled(8, 7) = comp_king;
      castled(8, 5) = empty;
      castled(8, 6) = comp_rook;
      castled(8, 8) = empty;
      store_position(slot, castled);
      return;
    }
  }

  // 3. Queen's side: b8 must be empty but may be reachable by the user.
  if (s.comp_castle[2]) {
    if (mask(8, 3) == 1 || mask(8, 4) == 1 || mask(8, 5) == 1) return;
    if (w(8, 5) == comp_king && w(8, 4) == empty && w(8, 3) == empty && w(8, 2) == empty && w(8, 1) == comp_rook) {
      ++ss.root_count;
      StoredPosition& slot = slot_for(ss.root_positions, ss.values, ss.root_count);
      BoardArray castled = w;
      castled(8, 3) = comp_king;
      castled(8, 1) = empty;
      castled(8, 4) = comp_rook;
      castled(8, 2) = empty;
      castled(8, 5) = empty;
      store_position(slot, castled);
    }
  }
}

void sort_root_positions(BoardState& s, SearchState& ss) {
  sort_positions<true>(s, ss, ss.root_positions, ss.root_count);
}

void sort_reply_positions(BoardState& s, SearchState& ss) {
  sort_positions<false>(s, ss, ss.reply_positions, ss.reply_count);
}

namespace {

template <bool LoneKing>
void search_replies_in(BoardState& s, SearchState& ss) {
  DeepSearch<LoneKing> deep(s, ss);
  for (int k = 1; k <= ss.reply_count; ++k) {
    // A speculative search whose result can no longer be used stops here.
    if (ss.abandon && ss.abandon->load(std::memory_order_relaxed)) return;
    load_position(s.work_board, ss.reply_positions[k]);
    if (ss.level == Level::very_easy) {
      // The 2-ply search: the replies' own scores, without cut-offs.
      const double e = LoneKing ? lone_king_score(s.work_board) : evaluate(s, s.work_board);
      if (e < ss.ply2_score) ss.ply2_score = e;
      continue;
    }
    ss.ply3_score = ss.best_score;
    deep.scan_ply3();
    if (ss.ply3_score <= ss.ply2_score) {
      ss.ply2_score = ss.ply3_score;
      // This candidate can no longer beat the best: skip its other replies.
      if (ss.ply2_score <= ss.best_score) break;
    }
  }
}

}  // namespace

void search_replies(BoardState& s, SearchState& ss) {
  if (ss.lone_king) search_replies_in<true>(s, ss);
  else search_replies_in<false>(s, ss);
}

void search_candidate(BoardState& s, SearchState& ss, const StoredPosition& candidate) {
  // The candidate, with no replies and the highest bound yet.
  load_position(s.work_board, candidate);
  ss.ply2_score = 30000;
  ss.reply_count = 0;

  // Every reply of the user.
  scan_cells<Side::user, false>(s.work_board, ss.cut_flag, [&](int c, int r) { gen_user_ply2(s, ss, c, r); });
}

void search_candidate_replies(BoardState& s, SearchState& ss) {
  // The replies, most promising for the user first, and their search.
  sort_reply_positions(s, ss);
  search_replies(s, ss);
}

void accept_candidate(BoardState& s, SearchState& ss, int i) {
  // A new best must pass both acceptance tests; both always run, and
  // king_box_test leaves the kings of this candidate for evaluate.
  if (ss.ply2_score > ss.best_score) {
    load_position(s.work_board, ss.root_positions[i]);
    const bool repeated = repeats_history(s, s.work_board);
    const bool boxed = king_box_test(s, s.work_board);
    if (!repeated && !boxed) {
      ss.best_score = ss.ply2_score;
      ss.best_index = i;
    }
  }
}

void search_root(BoardState& s, SearchState& ss, const TurnProgressCallback& progress) {
  // The 2-ply search is over before a thread would have started, and a
  // 4-ply turn (well under a millisecond) gains too little to choose it by
  // itself.
  const bool split = ss.level != Level::very_easy && ss.root_count > 1 &&
                     (ss.threads == 0 ? ss.level == Level::hard && second_core_free() : ss.threads > 1);
  if (split) {
    search_root_split(s, ss, progress);
    return;
  }
  for (int i = 1; i <= ss.root_count; ++i) {
    search_candidate(s, ss, ss.root_positions[i]);
    if (progress) progress({TurnProgress::Stage::candidate_searched, i});
    search_candidate_replies(s, ss);
    accept_candidate(s, ss, i);
  }
}

namespace {

constexpr int king_steps[8][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// The user's pieces of the live position that stand on no line through
// his king, the only user king there, at (col, row): moving one of them
// can open no line to the king. Empty when the live position has no
// single user king, and then every candidate goes to the mate test itself.
struct EscapeHints {
  int king_col = 0, king_row = 0;
  std::array<std::array<int, 2>, 64> off_lines{};
  int off_line_count = 0;

  explicit EscapeHints(const BoardArray& live) {
    int kings = 0;
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c)
        if (live(r, c) == piece::user_king) ++kings, king_col = c, king_row = r;
    if (kings != 1) {
      king_col = 0;
      return;
    }
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c) {
        const int dc = c - king_col, dr = r - king_row;
        if (live(r, c) < 0 && dc != 0 && dr != 0 && dc != dr && dc != -dr) off_lines[off_line_count++] = {c, r};
      }
  }

  // True only when the mate test would find an escape on this candidate:
  // the king not attacked and a piece off its lines with a move, or a step
  // of the king to a square no computer piece reaches. False says nothing.
  bool escape_certain(BoardArray& b) const {
    const int kc = king_col, kr = king_row;
    if (kc == 0 || b(kr, kc) != piece::user_king) return false;
    if (!comp_reaches_square(b, kc, kr)) {
      for (int k = 0; k < off_line_count; ++k) {
        const auto [c, r] = off_lines[k];
        bool moves = false;
        piece_moves<Side::user>(b, c, r, [&moves](int, int, int, int) { moves = true; });
        if (moves) return true;
      }
    }
    for (const auto& d : king_steps) {
      const int tc = kc + d[0], tr = kr + d[1];
      const Code taken = b(tr, tc);
      if (!(taken >= 0 && taken != piece::frame)) continue;
      b(tr, tc) = piece::user_king;
      b(kr, kc) = piece::empty;
      const bool safe = !comp_reaches_square(b, tc, tr);
      b(kr, kc) = piece::user_king;
      b(tr, tc) = taken;
      if (safe) return true;
    }
    return false;
  }
};

// No user piece can move onto the computer's king, the only one on the
// board; pins are not looked at.
bool comp_king_unreached(BoardState& s, BoardArray& b) {
  int kings = 0, kc = 0, kr = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      if (b(r, c) == piece::comp_king) ++kings, kc = c, kr = r;
  if (kings != 1) return false;
  clear_target_mask(s);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) gen_user_targets(s, b, c, r);
  return s.target_mask(kr, kc) != 1;
}

}  // namespace

int find_mating_candidate(BoardState& s, const SearchState& ss) {
  const BoardArray work = s.work_board;
  const BoardArray mask = s.target_mask;
  const KingSquares kings = s.kings;
  // Most candidates leave the user a move that plainly keeps his king; only
  // the others go through the mate test, which tries his moves one by one.
  const EscapeHints hints(s.main_board);
  int found = 0;
  for (int i = 1; i <= ss.root_count && found == 0; ++i) {
    load_position(s.work_board, ss.root_positions[i]);
    if (hints.escape_certain(s.work_board)) continue;
    s.kings = kings;  // each trial starts from the turn's king squares
    if (user_has_safe_move(s)) continue;
    if (comp_king_unreached(s, s.work_board)) found = i;
  }
  s.work_board = work;
  s.target_mask = mask;
  s.kings = kings;
  return found;
}

}  // namespace zelvo
