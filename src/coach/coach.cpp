// SPDX-License-Identifier: GPL-3.0-or-later
#include "coach/coach.h"

#include <array>

#include "coach/coach_texts.h"
#include "rules/legality.h"
#include "rules/notation.h"

namespace zelvo::coach {

namespace {

// A piece code's kind, 1 pawn .. 6 king, either side; 0 for none.
int kind_of(Code code) { return static_cast<int>(piece::kind(code)); }

// A board from outside with its frame made whole: the move generators stop
// only at the frame, and a history layer never written holds zeros there.
BoardArray framed(const BoardArray& board) {
  BoardArray b;
  // Every cell outside rows and columns 1..8 becomes frame, whatever the source held there; only
  // the 8 x 8 interior is copied.
  b.cells.fill(piece::frame);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) b(r, c) = board(r, c);
  return b;
}

// Carries the position's four castling rights and the en passant column into the context the
// notation code reads, with the user as mover.
MoveContext white_context(const CoachPosition& p, const CoachMove& m) {
  MoveContext ctx;
  ctx.mover = Side::user;
  ctx.castling.user_king_side = p.white_king_side;
  ctx.castling.user_queen_side = p.white_queen_side;
  ctx.castling.comp_king_side = p.black_king_side;
  ctx.castling.comp_queen_side = p.black_queen_side;
  // For an en passant move, its own target column is used, so the notation sees the capture even
  // when the position's column differs.
  ctx.en_passant_col = m.kind == CoachMoveKind::en_passant ? m.to_col : p.en_passant_col;
  return ctx;
}

std::string notation_of(const CoachPosition& p, const CoachMove& m, PieceLetters letters) {
  const CoachPosition after = WhiteSearch::after(p, m);
  MoveContext ctx = white_context(p, m);
  // The game may castle where the usual rules would not: the notation is
  // told the right the game's rule granted.
  if (m.kind == CoachMoveKind::castle_king_side) ctx.castling.user_king_side = true;
  if (m.kind == CoachMoveKind::castle_queen_side) ctx.castling.user_queen_side = true;
  // If no short notation comes back, the move is written as the two square names joined, from then
  // to.
  if (const auto text = move_notation(p.board, after.board, ctx, letters)) return *text;
  return square_name(m.from_col, m.from_row) + square_name(m.to_col, m.to_row);
}

// Copies the squares and maps each of the four move kinds one to one.
CoachMove coach_move_of(const JoiningMove& j) {
  CoachMove m;
  m.from_col = static_cast<std::int8_t>(j.from_col);
  m.from_row = static_cast<std::int8_t>(j.from_row);
  m.to_col = static_cast<std::int8_t>(j.to_col);
  m.to_row = static_cast<std::int8_t>(j.to_row);
  switch (j.kind) {
    case MoveKind::castle_king_side: m.kind = CoachMoveKind::castle_king_side; break;
    case MoveKind::castle_queen_side: m.kind = CoachMoveKind::castle_queen_side; break;
    case MoveKind::en_passant: m.kind = CoachMoveKind::en_passant; break;
    case MoveKind::normal: m.kind = CoachMoveKind::normal; break;
  }
  return m;
}

}  // namespace

std::string reason_text(const Reason& reason, bool past, const Words& words) {
  // A piece's sentence by its kind; none for a kind out of the tables.
  const auto of_piece = [&words, &reason](const std::string_view(&table)[7]) {
    if (reason.piece < 1 || reason.piece > 6) return std::string();
    return std::string(words.text(table[reason.piece]));
  };
  switch (reason.kind) {
    case Reason::Kind::mate:
      // A mate in one or less uses the sentence without a number; a longer mate fills the count
      // in, e.g. mate_in 3 gives the "in" sentence with "3".
      if (reason.mate_in <= 1) return std::string(words.text(past ? texts::mates_then : texts::mates_now));
      return words.fill(past ? texts::mates_in_then : texts::mates_in_now, {std::to_string(reason.mate_in)});
    case Reason::Kind::material: return of_piece(past ? texts::wins_then : texts::wins_now);
    case Reason::Kind::threat_parried: return of_piece(past ? texts::saves_then : texts::saves_now);
    case Reason::Kind::king_safe: return std::string(words.text(past ? texts::king_safe_then : texts::king_safe_now));
    case Reason::Kind::positional:
      return std::string(words.text(past ? texts::positional_then : texts::positional_now));
  }
  return {};
}

std::string score_words(int score) {
  const ScoreView v = view_score(score);
  // Any nonzero mate count is shown as "mate N"; otherwise the centipawns are shown, e.g. "-120".
  return v.mate != 0 ? "mate " + std::to_string(v.mate) : std::to_string(v.centipawns);
}

std::string score_after_words(int score) {
  const ScoreView v = view_score_after_move(score);
  // The raw score is tested against mate_bound rather than v.mate, so a move that mated still
  // shows "mate 0" instead of falling through to centipawns.
  if (score > mate_bound || score < -mate_bound) return "mate " + std::to_string(v.mate);
  return std::to_string(v.centipawns);
}

std::string mark_for(int best, int played) {
  const bool best_mates = best > mate_bound, played_mates = played > mate_bound;
  const bool best_mated = best < -mate_bound, played_mated = played < -mate_bound;
  // A mate missed or a mate allowed is the worst there is; a slower mate
  // is still a mate.
  if (best_mates && !played_mates) return "??";
  if (played_mated && !best_mated) return "??";
  // Both lines mate, or both are mated: no mark, whatever the difference in speed.
  if (best_mates || played_mated) return "-";
  // The loss is measured from White's side, e.g. best 40 and played -80 give 120, which is at
  // least 100 and below 300, so "?".
  const int loss = best - played;
  if (loss >= 300) return "??";
  if (loss >= 100) return "?";
  if (loss >= 50) return "?!";
  return "-";
}

CoachPosition position_of_layer(const BoardHistory& history, const PlyRecords& records, int ply) {
  CoachPosition p;
  // The history layer is framed before use, because an unwritten layer has zeros where the frame
  // belongs.
  p.board = framed(history[static_cast<std::size_t>(ply)]);
  promote_far_row_pawns(p.board);
  // The castling rights come from the record of the same ply.
  const CastlingRights rights = record_rights(records[static_cast<std::size_t>(ply)]);
  p.white_king_side = rights.user_king_side;
  p.white_queen_side = rights.user_queen_side;
  p.black_king_side = rights.comp_king_side;
  p.black_queen_side = rights.comp_queen_side;
  // Layer 0 has no earlier layer to compare, so its en passant column stays at the default.
  if (ply >= 1)
    p.en_passant_col = en_passant_column(history[static_cast<std::size_t>(ply - 1)],
                                         history[static_cast<std::size_t>(ply)], Side::computer);
  return p;
}

// The board state the legality rule reads: the position, its layer and the
// one two plies back (en passant), the ply and the castling rights.
struct Coach::Scratch {
  // The full board state the legality rule works on, kept across calls.
  BoardState state{};
  // The position handed to the search; allowed_on_scratch refreshes its board and castling rights
  // from state.
  CoachPosition position{};
  // The rule plays trial moves on work_board, whose frame must hold.
  Scratch() { init_position(state); }
};

Coach::Coach(int depth) : scratch_(std::make_unique<Scratch>()), depth_(depth) {}
Coach::~Coach() = default;

// Only layer ply and layer ply - 2 are refreshed in the scratch history; other layers keep
// whatever earlier calls left there.
void Coach::load_layer(const BoardHistory& history, const PlyRecords& records, int ply) {
  BoardState& s = scratch_->state;
  const auto at = [](int k) { return static_cast<std::size_t>(k); };
  s.main_board = framed(history[at(ply)]);
  promote_far_row_pawns(s.main_board);
  s.board_history[at(ply)] = framed(history[at(ply)]);
  if (ply >= 2) s.board_history[at(ply - 2)] = framed(history[at(ply - 2)]);
  s.ply = static_cast<std::int16_t>(ply);
  const PlyRecord& r = records[at(ply)];
  // Slot 0 is set to false; slots 1 and 2 hold the king-side and queen-side rights that
  // allowed_on_scratch reads.
  s.user_castle = {false, r.user_castle1, r.user_castle2};
  s.comp_castle = {false, r.comp_castle1, r.comp_castle2};
  s.game_state = r.game_state;
  // Also sets the en passant column, which allowed_on_scratch leaves as it finds it.
  scratch_->position = position_of_layer(history, records, ply);
}

std::vector<CoachMove> Coach::allowed_on_scratch() {
  BoardState& s = scratch_->state;
  CoachPosition& p = scratch_->position;
  // Board and rights are taken from the scratch state, so hint() and load_layer end in the same
  // position; the en passant column is left as they set it.
  p.board = s.main_board;
  p.white_king_side = s.user_castle[1];
  p.white_queen_side = s.user_castle[2];
  p.black_king_side = s.comp_castle[1];
  p.black_queen_side = s.comp_castle[2];

  // Every move of a piece, both castlings and every capture that could be
  // en passant; the game's rule then keeps those it allows.
  CoachPosition plain = p;
  // With castling rights and the en passant column cleared, the candidate generator yields only
  // ordinary moves; castlings and en passant tries are added by hand below and judged by the
  // game's rule.
  plain.white_king_side = plain.white_queen_side = false;
  plain.en_passant_col = 0;
  std::array<CoachMove, 256> found{};
  // The fixed array holds at most 256 moves; add ignores any move once it is full.
  int n = search_.white_candidates(plain, found);
  const auto add = [&](int fc, int fr, int tc, int tr) {
    if (n < static_cast<int>(found.size()))
      found[static_cast<std::size_t>(n++)] = CoachMove{static_cast<std::int8_t>(fc), static_cast<std::int8_t>(fr),
                                                       static_cast<std::int8_t>(tc), static_cast<std::int8_t>(tr),
                                                       CoachMoveKind::normal};
  };
  // With the user king on row 1, column 5, both castling targets (columns 7 and 3) are tried
  // whatever the rights; the rule refuses those it does not allow.
  if (s.main_board(1, 5) == piece::user_king) add(5, 1, 7, 1), add(5, 1, 3, 1);
  // A user pawn on row 5 beside a computer pawn, with the square behind that pawn (row 6) empty,
  // gets a diagonal try onto that empty square as a possible en passant capture.
  for (int c = 1; c <= 8; ++c)
    if (s.main_board(5, c) == piece::user_pawn)
      for (const int tc : {c - 1, c + 1})
        if (tc >= 1 && tc <= 8 && s.main_board(6, tc) == piece::empty && s.main_board(5, tc) == piece::comp_pawn)
          add(c, 5, tc, 6);

  std::vector<CoachMove> allowed;
  // The board and the user's castling rights are saved here and restored after each trial, so
  // every candidate is judged on the same position.
  const BoardArray board = s.main_board;
  const auto rights = s.user_castle;
  for (int i = 0; i < n; ++i) {
    CoachMove m = found[static_cast<std::size_t>(i)];
    const MoveVerdict v = apply_user_move_rule(s, square_index(m.from_row, m.from_col), square_index(m.to_row, m.to_col), false);
    s.main_board = board;
    s.user_castle = rights;
    // Refused moves and set-up verdicts are dropped; everything else is kept.
    if (v == MoveVerdict::refused || v == MoveVerdict::setup) continue;
    if (v == MoveVerdict::castle)
      m.kind = m.to_col == 7 ? CoachMoveKind::castle_king_side : CoachMoveKind::castle_queen_side;
    if (v == MoveVerdict::en_passant) m.kind = CoachMoveKind::en_passant;
    allowed.push_back(m);
  }
  return allowed;
}

// Checks in a fixed order, returning the first that holds: mate, king in check (unless material is
// won), a parried threat, material won, castling; otherwise the default positional reason stays.
Reason Coach::find_reason(const CoachPosition& position, const SearchReport& best, const std::atomic<bool>* cancel) {
  Reason reason;
  const ScoreView view = view_score(best.score);
  // Only a mate for White counts here; a negative mate count falls through to the other checks.
  if (view.mate > 0) {
    reason.kind = Reason::Kind::mate;
    reason.mate_in = view.mate;
    return reason;
  }
  // What the expected line wins: the material at its end, and the biggest
  // black piece White takes on the way.
  CoachPosition p = position;
  int biggest = 0;
  for (int i = 0; i < best.line_length; ++i) {
    const CoachMove& m = best.line[static_cast<std::size_t>(i)];
    const Code moving = p.board(m.from_row, m.from_col);
    const Code taken = p.board(m.to_row, m.to_col);
    // White's codes are below zero and Black's above; the frame code is excluded so it never
    // counts as a captured piece.
    if (moving < 0 && taken > 0 && taken != piece::frame && kind_of(taken) > biggest) biggest = kind_of(taken);
    // An en passant capture lands on an empty square, so it counts as a pawn when nothing bigger
    // has been taken yet.
    if (moving < 0 && m.kind == CoachMoveKind::en_passant && biggest == 0) biggest = 1;
    // The position is advanced move by move so each capture is read on the board it happens on.
    p = WhiteSearch::after(p, m);
  }
  // The gain is the material at the end of the line minus the material at the start, e.g. 100
  // after a clean pawn capture.
  const int gain = WhiteSearch::material(p.board) - WhiteSearch::material(position.board);
  // When White's king is attacked, king safety is the reason, unless the line wins at least 100
  // with an actual capture.
  if (king_attacked(position.board, Side::user) && !(gain >= 100 && biggest > 0)) {
    reason.kind = Reason::Kind::king_safe;
    return reason;
  }
  // A threat: what Black would win if White did nothing. Saving a piece
  // says more than the pawn won on the way.
  const SearchReport idle = search_.black_to_move(position, 3, cancel);
  // Black moves first from the unchanged position at depth 3. A threat needs Black's score at
  // least 150 below the best, e.g. best 40 and idle -120.
  if (idle.line_length > 0 && idle.score <= best.score - 150) {
    const CoachMove& m = idle.line[0];
    const Code taken = position.board(m.to_row, m.to_col);
    constexpr int worth[7] = {0, 100, 300, 320, 500, 900, 0};
    // The threatened piece must be White's and be worth at least the gain, e.g. a rook (500) under
    // threat outweighs a pawn won (100), giving threat_parried with piece 4.
    if (taken < 0 && kind_of(taken) != 0 && worth[kind_of(taken)] >= gain) {
      reason.kind = Reason::Kind::threat_parried;
      reason.piece = kind_of(taken);
      return reason;
    }
  }
  if (gain >= 100 && biggest > 0) {
    reason.kind = Reason::Kind::material;
    reason.piece = biggest;
    reason.gain = gain;
    return reason;
  }
  // Only when nothing else applied does a castling move name king safety.
  if (best.best.kind == CoachMoveKind::castle_king_side || best.best.kind == CoachMoveKind::castle_queen_side)
    reason.kind = Reason::Kind::king_safe;
  return reason;
}

Hint Coach::hint_on_scratch(const std::atomic<bool>* cancel) {
  Hint hint;
  const std::vector<CoachMove> allowed = allowed_on_scratch();
  // No allowed move: the hint comes back with has_move false and nothing filled.
  if (allowed.empty()) return hint;
  const CoachPosition position = scratch_->position;
  const SearchReport report = search_.best_for_white(position, depth_, allowed, cancel);
  // A cancel before any line was found gives only the cancelled flag; a cancel after that keeps
  // the partial result, still marked cancelled.
  if (report.cancelled && report.line_length == 0) {
    hint.cancelled = true;
    return hint;
  }
  hint.cancelled = report.cancelled;
  hint.has_move = report.has_move;
  hint.move = report.best;
  hint.score = report.score;
  const CoachMove& m = hint.move;
  hint.from_index = square_index(m.from_row, m.from_col);
  hint.to_index = square_index(m.to_row, m.to_col);
  hint.moving_kind = kind_of(position.board(m.from_row, m.from_col));
  // Notation is computed on the position before the move, since it compares the boards before and
  // after.
  hint.english = notation_of(position, m, PieceLetters::english);
  hint.turkish = notation_of(position, m, PieceLetters::turkish);
  hint.reason = find_reason(position, report, cancel);
  return hint;
}

// Only the current layer and the one two plies back are copied from the caller, framed, and only
// when ply lies in 0..max_ply.
Hint Coach::hint(const BoardState& board, const std::atomic<bool>* cancel) {
  BoardState& s = scratch_->state;
  const int ply = board.ply;
  s.main_board = framed(board.main_board);
  promote_far_row_pawns(s.main_board);
  if (ply >= 0 && ply <= max_ply)
    s.board_history[static_cast<std::size_t>(ply)] = framed(board.board_history[static_cast<std::size_t>(ply)]);
  if (ply >= 2 && ply <= max_ply)
    s.board_history[static_cast<std::size_t>(ply - 2)] = framed(board.board_history[static_cast<std::size_t>(ply - 2)]);
  s.ply = board.ply;
  s.user_castle = board.user_castle;
  s.comp_castle = board.comp_castle;
  s.game_state = board.game_state;
  // The position is reset here; allowed_on_scratch fills its board and rights from the state, so
  // only the en passant column must be set.
  scratch_->position = CoachPosition{};
  // The en passant column comes from the change from layer ply - 1 to layer ply, read on the
  // caller's board.
  if (ply >= 1 && ply <= max_ply)
    scratch_->position.en_passant_col = en_passant_column(board.board_history[static_cast<std::size_t>(ply - 1)],
                                                          board.board_history[static_cast<std::size_t>(ply)], Side::computer);
  return hint_on_scratch(cancel);
}

Hint Coach::hint_at(const BoardHistory& history, const PlyRecords& records, int ply, const std::atomic<bool>* cancel) {
  load_layer(history, records, ply);
  return hint_on_scratch(cancel);
}

std::vector<CoachMove> Coach::allowed_moves(const BoardHistory& history, const PlyRecords& records, int ply) {
  load_layer(history, records, ply);
  return allowed_on_scratch();
}

// Each user move at ply k is judged on layer k - 1, the position before it was played.
std::vector<ReviewedMove> Coach::review(const BoardHistory& history, const PlyRecords& records, int n,
                                        const ReviewProgress& progress, const std::atomic<bool>* cancel) {
  std::vector<ReviewedMove> out;
  const std::vector<PlyMove> plies = ply_moves(history, records, n);
  const auto is_user_move = [](const PlyMove& m) { return m.kind == PlyKind::move && m.context.mover == Side::user; };
  int total = 0;
  // The total is counted first so progress can report done of total from the first move on.
  for (int k = 1; k <= n; ++k) total += is_user_move(plies[static_cast<std::size_t>(k)]) ? 1 : 0;
  int done = 0;
  for (int k = 1; k <= n; ++k) {
    const PlyMove& pm = plies[static_cast<std::size_t>(k)];
    if (!is_user_move(pm)) continue;
    // The cancel is checked before each move, so the moves already reviewed are returned.
    if (cancel && cancel->load()) break;
    load_layer(history, records, k - 1);
    const std::vector<CoachMove> allowed = allowed_on_scratch();
    const CoachPosition position = scratch_->position;
    const CoachMove played = coach_move_of(pm.move);

    ReviewedMove r;
    r.ply = k;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    r.played_english = move_notation(history[at(k - 1)], history[at(k)], pm.context, PieceLetters::english)
                           .value_or(coordinate_text(pm.move));
    r.played_turkish = move_notation(history[at(k - 1)], history[at(k)], pm.context, PieceLetters::turkish)
                           .value_or(coordinate_text(pm.move));
    // A cancelled search stops the whole review; the move under way is not added.
    const SearchReport best = search_.best_for_white(position, depth_, allowed, cancel);
    if (best.cancelled) break;
    // If the played move is the best one, its score is the best score; otherwise Black searches
    // one ply less from the position after the played move.
    int played_score = best.score;
    if (!best.has_move || !(played == best.best)) {
      const SearchReport after = search_.black_to_move(WhiteSearch::after(position, played), depth_ - 1, cancel);
      if (after.cancelled) break;
      played_score = after.score;
    }
    r.best_score = best.score;
    r.score_after = played_score;
    // With no best move there is nothing to compare against, so the mark is "-".
    r.mark = best.has_move ? mark_for(best.score, played_score) : "-";
    // Only a marked move gets the better move, its squares, notation and reason.
    if (r.mark != "-") {
      r.better_exists = true;
      r.best = best.best;
      r.best_from = square_index(best.best.from_row, best.best.from_col);
      r.best_to = square_index(best.best.to_row, best.best.to_col);
      r.best_english = notation_of(position, best.best, PieceLetters::english);
      r.best_turkish = notation_of(position, best.best, PieceLetters::turkish);
      r.best_reason = find_reason(position, best, cancel);
    }
    out.push_back(std::move(r));
    ++done;
    if (progress) progress(done, total);
  }
  return out;
}

}  // namespace zelvo::coach
