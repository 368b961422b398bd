// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/notation.h"

#include <cstdlib>

namespace zelvo {
namespace {

constexpr Side other(Side s) { return s == Side::user ? Side::computer : Side::user; }
constexpr int home_row(Side s) { return s == Side::user ? 1 : 8; }
constexpr int far_row(Side s) { return s == Side::user ? 8 : 1; }
constexpr int forward(Side s) { return s == Side::user ? 1 : -1; }
// Turns a computer piece code into that side's code: own(Side::user, comp_rook) is -50,
// own(Side::computer, comp_rook) stays 50.
constexpr Code own(Side s, Code comp_code) { return s == Side::user ? static_cast<Code>(-comp_code) : comp_code; }
constexpr Code king_of(Side s) { return s == Side::user ? piece::user_king : piece::comp_king; }

// The frame's 2 is positive, so it is ruled out by name before the sign decides the side.
bool belongs_to(Side s, Code code) {
  if (code == piece::empty || code == piece::frame) return false;
  return (code > 0) == (s == Side::computer);
}

bool is_pawn(Code code) { return code == piece::user_pawn || code == piece::comp_pawn; }

template <class Visitor>
void generated_moves(BoardArray& board, Side s, int c, int r, Visitor&& visit) {
  // Binds the side chosen at run time to one of the two compiled generator instances.
  if (s == Side::user) piece_moves<Side::user>(board, c, r, visit);
  else piece_moves<Side::computer>(board, c, r, visit);
}

// A copy whose frame holds 2: layers recorded by play keep 0 there, and
// the generators rely on the frame to stay on the board.
BoardArray framed(const BoardArray& board) {
  BoardArray b = board;
  for (int r = -1; r <= 10; ++r)
    for (int c = -1; c <= 10; ++c)
      if (r < 1 || r > 8 || c < 1 || c > 8) b(r, c) = piece::frame;
  return b;
}

// Does any piece of `by` reach (col, row) by the game's generators?
bool reaches(const BoardArray& board, Side by, int col, int row) {
  // The scan stops once a hit is found, though the piece being walked still finishes its own
  // destinations first.
  BoardArray b = framed(board);
  bool hit = false;
  for (int r = 1; r <= 8 && !hit; ++r)
    for (int c = 1; c <= 8 && !hit; ++c)
      if (belongs_to(by, b(r, c)))
        generated_moves(b, by, c, r, [&](int tc, int tr, int, int) {
          if (tc == col && tr == row) hit = true;
        });
  return hit;
}

// The first king of `s` in scan order from row 1 wins; with none, col and row are left unchanged
// and false is returned.
bool king_square(const BoardArray& board, Side s, int& col, int& row) {
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      if (board(r, c) == king_of(s)) {
        col = c;
        row = r;
        return true;
      }
  return false;
}

BoardArray play(const BoardArray& before, const JoiningMove& m, bool promote) {
  BoardArray b = before;
  const int row = m.from_row;
  // Castlings use only from_row, so one case serves both sides: the king goes from column 5 to 7
  // or 3, the rook to 6 or 4.
  switch (m.kind) {
    case MoveKind::castle_king_side:
      b(row, 7) = b(row, 5);
      b(row, 6) = b(row, 8);
      b(row, 5) = b(row, 8) = piece::empty;
      return b;
    case MoveKind::castle_queen_side:
      b(row, 3) = b(row, 5);
      b(row, 4) = b(row, 1);
      b(row, 5) = b(row, 1) = piece::empty;
      return b;
    case MoveKind::en_passant:
      // The passed pawn stands on the mover's row in the destination column, so it is cleared
      // before the ordinary move is played.
      b(m.from_row, m.to_col) = piece::empty;
      [[fallthrough]];
    case MoveKind::normal:
      b(m.to_row, m.to_col) = b(m.from_row, m.from_col);
      b(m.from_row, m.from_col) = piece::empty;
      // The queen takes the mover's colour by the sign of moved; with promote false a pawn on its
      // far row stays a pawn.
      if (promote && m.promotion) b(m.to_row, m.to_col) = m.moved > 0 ? piece::comp_queen : piece::user_queen;
      return b;
  }
  // Reached only by a kind value outside the named cases; the board is returned unchanged.
  return b;
}

JoiningMove make_move(const BoardArray& board, int fc, int fr, int tc, int tr, MoveKind kind = MoveKind::normal) {
  JoiningMove m{fc, fr, tc, tr, kind, board(fr, fc), board(tr, tc), false, false};
  // In en passant the destination is empty, so the captured code is read from the square beside
  // the mover.
  if (kind == MoveKind::en_passant) m.captured = board(fr, tc);
  const Side s = m.moved > 0 ? Side::computer : Side::user;
  m.promotion = is_pawn(m.moved) && tr == far_row(s);
  return m;
}

// Every move the game's generators give `s`, without regard to its king.
std::vector<JoiningMove> generated_list(const BoardArray& board, Side s) {
  std::vector<JoiningMove> moves;
  BoardArray b = framed(board);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      if (belongs_to(s, b(r, c)))
        generated_moves(b, s, c, r, [&](int tc, int tr, int fc, int fr) {
          // The move is built from the caller's board; its inner cells equal those of the framed
          // copy the generator walks.
          moves.push_back(make_move(board, fc, fr, tc, tr));
        });
  return moves;
}

// The two castlings whose pieces stand ready, with no test of rights or
// attacks: whether they were allowed is the rules' business.
void add_castling_shapes(const BoardArray& b, Side s, std::vector<JoiningMove>& moves) {
  const int row = home_row(s);
  if (b(row, 5) != king_of(s)) return;
  const Code rook = own(s, piece::comp_rook);
  if (b(row, 8) == rook && b(row, 6) == piece::empty && b(row, 7) == piece::empty)
    moves.push_back(make_move(b, 5, row, 7, row, MoveKind::castle_king_side));
  if (b(row, 1) == rook && b(row, 2) == piece::empty && b(row, 3) == piece::empty && b(row, 4) == piece::empty)
    moves.push_back(make_move(b, 5, row, 3, row, MoveKind::castle_queen_side));
}

// A pawn of `s` beside an enemy pawn on the row where en passant happens,
// the square behind the enemy pawn empty. `only_col` limits the captured
// pawn's column (0: any).
void add_en_passant_shapes(const BoardArray& b, Side s, int only_col, std::vector<JoiningMove>& moves) {
  // A user pawn captures from row 5 to row 6, a computer pawn from row 4 to row 3; a user pawn on
  // e5 beside a computer pawn on d5, d6 empty, gives e5 to d6.
  const int row = s == Side::user ? 5 : 4;
  const Code pawn = own(s, piece::comp_pawn);
  const Code enemy_pawn = own(other(s), piece::comp_pawn);
  for (int c = 1; c <= 8; ++c) {
    if (b(row, c) != pawn) continue;
    for (int tc : {c - 1, c + 1}) {
      if (tc < 1 || tc > 8 || (only_col != 0 && tc != only_col)) continue;
      if (b(row, tc) == enemy_pawn && b(row + forward(s), tc) == piece::empty)
        moves.push_back(make_move(b, c, row, tc, row + forward(s), MoveKind::en_passant));
    }
  }
}

// Compares the inner cells only, so a recorded layer and a framed copy of it count as the same.
bool same_inside(const BoardArray& a, const BoardArray& b) {
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      if (a(r, c) != b(r, c)) return false;
  return true;
}

bool same_move(const JoiningMove& a, const JoiningMove& b) {
  return a.from_col == b.from_col && a.from_row == b.from_row && a.to_col == b.to_col && a.to_row == b.to_row &&
         a.kind == b.kind;
}

// The rights left after a position, by the game's rule: a right ends once
// its king or rook is off its square.
CastlingRights rights_after(CastlingRights k, const BoardArray& b) {
  // Works on a copy of the rights, so a right once false stays false whatever the board holds.
  if (b(8, 8) != piece::comp_rook) k.comp_king_side = false;
  if (b(8, 1) != piece::comp_rook) k.comp_queen_side = false;
  if (b(1, 8) != piece::user_rook) k.user_king_side = false;
  if (b(1, 1) != piece::user_rook) k.user_queen_side = false;
  if (b(8, 5) != piece::comp_king) k.comp_king_side = k.comp_queen_side = false;
  if (b(1, 5) != piece::user_king) k.user_king_side = k.user_queen_side = false;
  return k;
}

std::string letter(Code code, const PieceLetters& letters) {
  switch (piece::kind(code)) {
    case PieceKind::knight: return letters.knight;
    case PieceKind::bishop: return letters.bishop;
    case PieceKind::rook: return letters.rook;
    case PieceKind::queen: return letters.queen;
    case PieceKind::pawn: return "";
    // Besides the king, this default also covers an empty cell and the frame, which get the king's
    // letter too.
    default: return letters.king;
  }
}

}  // namespace

std::string square_name(int col, int row) {
  // Column 1, row 1 gives "a1"; no range test is made.
  return std::string{static_cast<char>('a' + col - 1), static_cast<char>('0' + row)};
}

std::string coordinate_text(const JoiningMove& m) {
  return square_name(m.from_col, m.from_row) + square_name(m.to_col, m.to_row) + (m.promotion ? "q" : "");
}

// `side` is the side whose pawn may have stepped two rows; for the user, two plies back the pawn
// stands on row 2 with rows 3 and 4 empty, one ply back on row 4 with rows 2 and 3 empty. Returns
// the first such column, 0 when none.
int en_passant_column(const BoardArray& two_back, const BoardArray& one_back, Side side) {
  const int start = side == Side::user ? 2 : 7;
  const int mid = start + forward(side), dest = start + 2 * forward(side);
  const Code pawn = own(side, piece::comp_pawn);
  for (int c = 1; c <= 8; ++c)
    if (two_back(start, c) == pawn && two_back(mid, c) == piece::empty && two_back(dest, c) == piece::empty &&
        one_back(start, c) == piece::empty && one_back(mid, c) == piece::empty && one_back(dest, c) == pawn)
      return c;
  return 0;
}

bool square_attacked(const BoardArray& board, Side by, int col, int row) {
  // With an enemy of `by` on the square, the reach of the generators is the
  // attack: pawns reach it diagonally, sliders stop on it.
  BoardArray b = board;
  // An empty square or a piece of `by` is replaced by a pawn of the other side, so the square
  // reads as a capture target; the change is made on a copy.
  if (!belongs_to(other(by), b(row, col))) b(row, col) = own(other(by), piece::comp_pawn);
  return reaches(b, by, col, row);
}

bool king_attacked(const BoardArray& board, Side side) {
  int col = 0, row = 0;
  // A side with no king on the board is never in check here.
  return king_square(board, side, col, row) && square_attacked(board, other(side), col, row);
}

bool has_move_keeping_king(const BoardArray& board, Side side, const CastlingRights& castling) {
  // Moves are played with promotion; en passant is not among them.
  for (const JoiningMove& m : generated_list(board, side))
    if (!king_attacked(play(board, m, true), side)) return true;
  // The user's castling is never tried, so a user whose only way out is castling counts as having
  // none.
  if (side == Side::user) return false;

  // The computer's castling: only the first side whose right stands is
  // tried, and none at all when a user piece reaches one of its squares.
  const auto reached = [&](int a, int b, int c) {
    return reaches(board, Side::user, a, 8) || reaches(board, Side::user, b, 8) || reaches(board, Side::user, c, 8);
  };
  if (castling.comp_king_side) {
    if (reached(5, 6, 7)) return false;
    // The pieces must still stand on their squares: a right alone is not enough.
    if (board(8, 5) == piece::comp_king && board(8, 6) == piece::empty && board(8, 7) == piece::empty &&
        board(8, 8) == piece::comp_rook)
      return true;
  } else if (castling.comp_queen_side) {
    if (reached(3, 4, 5)) return false;
    if (board(8, 5) == piece::comp_king && board(8, 4) == piece::empty && board(8, 3) == piece::empty &&
        board(8, 2) == piece::empty && board(8, 1) == piece::comp_rook)
      return true;
  }
  return false;
}

BoardArray position_after(const BoardArray& before, const JoiningMove& move) { return play(before, move, true); }

std::vector<JoiningMove> standard_legal_moves(const BoardArray& board, const MoveContext& ctx, int to_col,
                                              int to_row) {
  const Side s = ctx.mover, enemy = other(s);
  std::vector<JoiningMove> candidates = generated_list(board, s);
  // En passant is added only onto the column ctx names; with 0 no en passant capture is offered.
  if (ctx.en_passant_col != 0) add_en_passant_shapes(board, s, ctx.en_passant_col, candidates);
  const auto wanted = [to_col, to_row](const JoiningMove& m) {
    return to_col == 0 || (m.to_col == to_col && m.to_row == to_row);
  };

  std::vector<JoiningMove> legal;
  for (JoiningMove& m : candidates)
    if (wanted(m) && !king_attacked(play(board, m, true), s)) {
      m.legal_in_standard_chess = true;
      legal.push_back(m);
    }

  const int row = home_row(s);
  const bool king_side = s == Side::user ? ctx.castling.user_king_side : ctx.castling.comp_king_side;
  const bool queen_side = s == Side::user ? ctx.castling.user_queen_side : ctx.castling.comp_queen_side;
  std::vector<JoiningMove> castlings;
  add_castling_shapes(board, s, castlings);
  for (JoiningMove& m : castlings) {
    if (!wanted(m)) continue;
    const bool kingward = m.kind == MoveKind::castle_king_side;
    if (!(kingward ? king_side : queen_side)) continue;
    const int pass = kingward ? 6 : 4;
    // The king's square, the square it crosses and its target must be unattacked; on the queen
    // side column 2 need only be empty.
    if (square_attacked(board, enemy, 5, row) || square_attacked(board, enemy, pass, row) ||
        square_attacked(board, enemy, m.to_col, row))
      continue;
    m.legal_in_standard_chess = true;
    legal.push_back(m);
  }
  return legal;
}

std::optional<JoiningMove> joining_move(const BoardArray& before, const BoardArray& after, const MoveContext& ctx) {
  // Candidates come in a fixed order, generated moves, then castling shapes, then every en passant
  // shape whatever the history, and the first that joins the boards is returned.
  std::vector<JoiningMove> candidates = generated_list(before, ctx.mover);
  add_castling_shapes(before, ctx.mover, candidates);
  add_en_passant_shapes(before, ctx.mover, 0, candidates);
  for (JoiningMove& m : candidates) {
    // Both forms are tried because the after board may hold a pawn on its far row still unpromoted
    // or already a queen.
    if (!same_inside(play(before, m, true), after) && !same_inside(play(before, m, false), after)) continue;
    // The flag is set by matching squares and kind against the standard list; the candidate is
    // returned even when no legal move matches.
    for (const JoiningMove& legal : standard_legal_moves(before, ctx))
      if (same_move(legal, m)) m.legal_in_standard_chess = true;
    return m;
  }
  return std::nullopt;
}

std::optional<std::string> move_notation(const BoardArray& before, const BoardArray& after, const MoveContext& ctx,
                                         PieceLetters letters) {
  const std::optional<JoiningMove> found = joining_move(before, after, ctx);
  // No single move joins the two boards, so no text can be given.
  if (!found) return std::nullopt;
  const JoiningMove& m = *found;

  std::string text;
  if (m.kind == MoveKind::castle_king_side) {
    text = "O-O";
  } else if (m.kind == MoveKind::castle_queen_side) {
    text = "O-O-O";
  } else if (is_pawn(m.moved)) {
    // A pawn capture, en passant included, names the source file: e5 taking on d6 gives "exd6".
    if (m.captured != piece::empty) text = std::string{static_cast<char>('a' + m.from_col - 1)} + "x";
    text += square_name(m.to_col, m.to_row);
    if (m.promotion) text += "=" + letter(piece::comp_queen, letters);
  } else {
    // Name the source only as far as needed to tell this piece from others
    // of its kind that could go to the same square: a legal move is told
    // apart from the other legal moves, one the usual rules refuse from
    // every move the generators give.
    const std::vector<JoiningMove> rivals =
        m.legal_in_standard_chess ? standard_legal_moves(before, ctx) : generated_list(before, ctx.mover);
    bool any = false, same_file = false, same_rank = false;
    for (const JoiningMove& r : rivals) {
      // Rivals are moves of the same code, hence the same kind and side, of normal kind, to the
      // same square, from another square.
      if (r.moved != m.moved || r.kind != MoveKind::normal || r.to_col != m.to_col || r.to_row != m.to_row ||
          (r.from_col == m.from_col && r.from_row == m.from_row))
        continue;
      any = true;
      same_file = same_file || r.from_col == m.from_col;
      same_rank = same_rank || r.from_row == m.from_row;
    }
    text = letter(m.moved, letters);
    if (any) {
      // The file is preferred, then the rank, then the full square: with rook letter R, rooks on
      // a1 and h1 going to d1 give "Rad1"; rooks on a1 and a5 going to a3 share the file and give
      // "R1a3".
      if (!same_file) text += static_cast<char>('a' + m.from_col - 1);
      else if (!same_rank) text += static_cast<char>('0' + m.from_row);
      else text += square_name(m.from_col, m.from_row);
    }
    if (m.captured != piece::empty) text += "x";
    text += square_name(m.to_col, m.to_row);
  }

  const Side enemy = other(ctx.mover);
  const BoardArray played = play(before, m, true);
  // The suffix judges the position after the move with promotion, with the defender's rights as
  // that position leaves them; when the defender's king is unattacked nothing is added, stalemate
  // included.
  if (king_attacked(played, enemy))
    text += has_move_keeping_king(played, enemy, rights_after(ctx.castling, played)) ? "+" : "#";
  return text;
}

}  // namespace zelvo
