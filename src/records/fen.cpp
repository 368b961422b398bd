// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/fen.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "records/pieces.h"

namespace zelvo {

namespace {

// The letter of a code in the placement: a piece's own; a king's size with
// the other sign gives the king's letter in the case of that sign, and any
// other number '?' (shifted as a capital would be when negative).
char fen_letter(Code code) {
  const PieceInfo* p = find_piece_of_size(code);
  const char ch = p ? static_cast<char>(p->fen_letter | 0x20) : '?';
  return code < 0 ? static_cast<char>(ch - 'a' + 'A') : ch;
}

std::optional<Code> code_of_letter(char ch) {
  if (const PieceInfo* p = find_fen_letter(ch)) return p->code;
  return std::nullopt;
}

bool is_capture_or_pawn_move(const JoiningMove& m) {
  return m.captured != piece::empty || m.moved == piece::user_pawn || m.moved == piece::comp_pawn;
}

bool whole_number(const std::string& text, int lowest) {
  if (text.empty() || text.size() > 6) return false;
  for (char ch : text)
    if (ch < '0' || ch > '9') return false;
  return std::atoi(text.c_str()) >= lowest;
}

}  // namespace

std::string fen_placement(const BoardArray& board) {
  std::string out;
  for (int r = 8; r >= 1; --r) {
    int blanks = 0;
    for (int c = 1; c <= 8; ++c) {
      const Code code = board(r, c);
      if (code == piece::empty || code == piece::frame) {
        ++blanks;
        continue;
      }
      if (blanks) out += static_cast<char>('0' + blanks);
      blanks = 0;
      out += fen_letter(code);
    }
    if (blanks) out += static_cast<char>('0' + blanks);
    if (r > 1) out += '/';
  }
  return out;
}

namespace {

std::string castling_field(const BoardArray& b, const PlyRecord& record) {
  std::string castling;
  const bool user_king_home = b(1, 5) == piece::user_king, comp_king_home = b(8, 5) == piece::comp_king;
  if (record.user_castle1 && user_king_home && b(1, 8) == piece::user_rook) castling += 'K';
  if (record.user_castle2 && user_king_home && b(1, 1) == piece::user_rook) castling += 'Q';
  if (record.comp_castle1 && comp_king_home && b(8, 8) == piece::comp_rook) castling += 'k';
  if (record.comp_castle2 && comp_king_home && b(8, 1) == piece::comp_rook) castling += 'q';
  if (castling.empty()) castling = "-";
  return castling;
}

}  // namespace

std::string fen_of_edited_board(const BoardArray& board, const PlyRecord& record, int number) {
  return fen_placement(board) + " w " + castling_field(board, record) + " - 0 " + std::to_string(number);
}

std::string fen_of_position(const BoardHistory& history, const PlyRecords& records, const std::vector<PlyMove>& plies,
                            int ply, Side to_move, int number) {
  const BoardArray& b = history[static_cast<std::size_t>(ply)];
  const std::string castling = castling_field(b, records[static_cast<std::size_t>(ply)]);

  // The square behind a pawn of the other side that has just made a double
  // step.
  std::string en_passant = "-";
  const Side last = to_move == Side::user ? Side::computer : Side::user;
  if (ply >= 1)
    if (const int col = en_passant_column(history[static_cast<std::size_t>(ply - 1)], b, last))
      en_passant = square_name(col, last == Side::user ? 3 : 6);

  int quiet = 0;
  int k = ply;
  for (; k >= 1; --k) {
    const PlyMove& m = plies[static_cast<std::size_t>(k)];
    if (m.kind != PlyKind::move || is_capture_or_pawn_move(m.move)) break;
    ++quiet;
  }
  // Counted back to the position the game was set up from: its own count.
  if (k == 0 || (k == 1 && plies[1].kind == PlyKind::edit)) quiet += records[0].start_quiet;

  return fen_placement(b) + (to_move == Side::user ? " w " : " b ") + castling + " " + en_passant + " " +
         std::to_string(quiet) + " " + std::to_string(number);
}

std::string fen_of_ply(const BoardHistory& history, const PlyRecords& records, int ply) {
  const std::vector<PlyMove> plies = ply_moves(history, records, ply);
  // The computer's empty ply after the user's win changes nothing on the
  // board: the position is still the one the user's move left, with Black
  // to move and mated, not a new move of White's.
  if (ply >= 1 && plies[static_cast<std::size_t>(ply)].kind == PlyKind::pass)
    return fen_of_ply(history, records, ply - 1);
  int number = records[0].start_number;
  for (int k = 1; k <= ply; ++k)
    if (plies[static_cast<std::size_t>(k)].context.mover == Side::computer) ++number;
  const Side to_move = ply == 0 ? Side::user : side_to_move_after(plies[static_cast<std::size_t>(ply)]);
  return fen_of_position(history, records, plies, ply, to_move, number);
}

std::optional<FenPosition> read_fen(const std::string& text, std::string& error, FenSides sides) {
  std::istringstream in(text);
  std::vector<std::string> fields;
  for (std::string field; in >> field;) fields.push_back(field);
  if (fields.size() != 4 && fields.size() != 6) {
    error = "a FEN record has 6 fields (or 4, without the move counters); this one has " +
            std::to_string(fields.size());
    return std::nullopt;
  }

  FenPosition pos;
  pos.board.cells.fill(piece::frame);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) pos.board(r, c) = piece::empty;

  // 1. Placement: eight ranks of eight squares, rank 8 first.
  int row = 8, col = 1, user_kings = 0, comp_kings = 0;
  for (char ch : fields[0]) {
    if (ch == '/') {
      if (col != 9 || row == 1) {
        error = "rank " + std::to_string(row) + " of the placement does not hold 8 squares";
        return std::nullopt;
      }
      --row;
      col = 1;
    } else if (ch >= '1' && ch <= '8') {
      col += ch - '0';
    } else if (const auto code = code_of_letter(ch)) {
      if (col <= 8) pos.board(row, col) = *code;
      ++col;
      if (*code == piece::user_king) ++user_kings;
      if (*code == piece::comp_king) ++comp_kings;
      if ((*code == piece::user_pawn || *code == piece::comp_pawn) && (row == 1 || row == 8)) {
        error = "a pawn stands on the first or last rank";
        return std::nullopt;
      }
    } else {
      error = std::string("the placement holds '") + ch + "', which is no piece";
      return std::nullopt;
    }
    if (col > 9) {
      error = "rank " + std::to_string(row) + " of the placement holds more than 8 squares";
      return std::nullopt;
    }
  }
  if (row != 1 || col != 9) {
    error = "the placement does not hold 8 ranks of 8 squares";
    return std::nullopt;
  }
  if (user_kings != 1 || comp_kings != 1) {
    error = "each side needs exactly one king (White has " + std::to_string(user_kings) + ", Black " +
            std::to_string(comp_kings) + ")";
    return std::nullopt;
  }

  // 2. The side to move.
  if (fields[1] == "b" && sides == FenSides::white_only) {
    error = "Black is to move, but in this game White (the player) always moves first";
    return std::nullopt;
  }
  if (fields[1] != "w" && fields[1] != "b") {
    error = "the side to move must be 'w': " + fields[1];
    return std::nullopt;
  }
  pos.to_move = fields[1] == "w" ? Side::user : Side::computer;

  // 3. Castling rights, each backed by its king and rook.
  const BoardArray& b = pos.board;
  if (fields[2] != "-") {
    for (char ch : fields[2]) {
      bool* right = nullptr;
      bool pieces_home = false;
      switch (ch) {
        case 'K': right = &pos.castling.user_king_side; pieces_home = b(1, 5) == piece::user_king && b(1, 8) == piece::user_rook; break;
        case 'Q': right = &pos.castling.user_queen_side; pieces_home = b(1, 5) == piece::user_king && b(1, 1) == piece::user_rook; break;
        case 'k': right = &pos.castling.comp_king_side; pieces_home = b(8, 5) == piece::comp_king && b(8, 8) == piece::comp_rook; break;
        case 'q': right = &pos.castling.comp_queen_side; pieces_home = b(8, 5) == piece::comp_king && b(8, 1) == piece::comp_rook; break;
        default:
          error = "the castling field may hold only K, Q, k, q or '-': " + fields[2];
          return std::nullopt;
      }
      if (*right) {
        error = "the castling field names a right twice: " + fields[2];
        return std::nullopt;
      }
      if (!pieces_home) {
        error = std::string("castling right '") + ch + "' without its king and rook on their squares";
        return std::nullopt;
      }
      *right = true;
    }
  }

  // 4. En passant: the square behind a pawn of the side that has just
  // moved, which must stand there with the two squares behind it free.
  const std::string& ep = fields[3];
  const bool white = pos.to_move == Side::user;
  const char ep_rank = white ? '6' : '3';
  if (ep != "-" && !(ep.size() == 2 && ep[0] >= 'a' && ep[0] <= 'h' && ep[1] == ep_rank)) {
    error = std::string("the en passant field must be '-' or a square on rank ") + ep_rank + ": " + ep;
    return std::nullopt;
  }
  if (ep != "-") {
    const int c = ep[0] - 'a' + 1;
    const bool passed = white ? b(5, c) == piece::comp_pawn && b(6, c) == piece::empty && b(7, c) == piece::empty
                              : b(4, c) == piece::user_pawn && b(3, c) == piece::empty && b(2, c) == piece::empty;
    if (!passed) {
      error = "the en passant square " + ep + " has no pawn that has just passed it";
      return std::nullopt;
    }
    pos.en_passant_col = c;
  }

  // Fields 5 and 6: the move counters.
  if (fields.size() == 6) {
    if (!whole_number(fields[4], 0) || !whole_number(fields[5], 1)) {
      error = "the move counters must be whole numbers (the move number from 1): " + fields[4] + " " + fields[5];
      return std::nullopt;
    }
    pos.quiet = std::min(std::atoi(fields[4].c_str()), 9999);
    pos.number = std::min(std::atoi(fields[5].c_str()), 9999);
  }
  return pos;
}

int start_history_at(const FenPosition& pos, BoardHistory& history, PlyRecords& records) {
  PlyRecord start;
  start.user_castle1 = pos.castling.user_king_side;
  start.user_castle2 = pos.castling.user_queen_side;
  start.comp_castle1 = pos.castling.comp_king_side;
  start.comp_castle2 = pos.castling.comp_queen_side;
  const bool white = pos.to_move == Side::user;
  if (white && pos.en_passant_col == 0) {
    history[0] = pos.board;
    records[0] = start;
    records[0].start_number = pos.number;
    records[0].start_quiet = static_cast<std::int16_t>(pos.quiet);
    return 0;
  }
  // White's en passant needs Black's double step in the history; Black to
  // move needs a ply of White's before it, which the empty board gives as a
  // set-up. Black's own en passant is its search's business, not the
  // history's, so only the position is kept then.
  BoardArray empty = pos.board;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) empty(r, c) = piece::empty;
  history[0] = empty;
  records[0] = start;
  records[1] = start;
  records[0].start_quiet = static_cast<std::int16_t>(pos.quiet);
  if (!white) {
    history[1] = pos.board;
    records[0].start_number = pos.number;
    return 1;
  }
  BoardArray before = pos.board;
  move_piece(before, pos.en_passant_col, 5, pos.en_passant_col, 7);
  history[1] = before;
  history[2] = pos.board;
  records[2] = start;
  records[0].start_number = std::max(1, pos.number - 1);
  return 2;
}

}  // namespace zelvo
