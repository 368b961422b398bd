// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/pgn.h"

#include <ctime>
#include <vector>

#include "records/fen.h"

namespace zelvo {

namespace {

// When the start position works out to exactly this FEN, the SetUp and FEN tags are left out of
// the header.
constexpr const char* standard_start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Every level other than 0 and 2 gets the name of level 1, so an out-of-range level still yields a
// name.
const char* level_name(int level) {
  switch (level) {
    case 0: return "Çok Kolay";
    case 2: return "Zor";
    default: return "Kolay";
  }
}

// Plies from..to in coordinates, numbered like moves: "18... d2f2 19. e1e2".
std::string coordinates(const std::vector<PlyMove>& plies, const std::vector<int>& numbers, int from, int to) {
  std::string out;
  // A user's ply always gets "N. ". A computer's ply gets "N... " only when it opens the range or
  // follows another computer ply. So the range user, computer, user numbered 18, 18, 19 reads "18.
  // … 18… " only when the computer's ply has no user ply before it.
  for (int k = from; k <= to; ++k) {
    const PlyMove& m = plies[static_cast<std::size_t>(k)];
    const std::string number = std::to_string(numbers[static_cast<std::size_t>(k)]);
    // The space goes only between plies, so the text has no leading or trailing blank.
    if (!out.empty()) out += ' ';
    if (m.context.mover == Side::user) out += number + ". ";
    else if (k == from || plies[static_cast<std::size_t>(k - 1)].context.mover != Side::user) out += number + "... ";
    if (m.after_edit) out += "(tahta düzenlendi) ";
    switch (m.kind) {
      case PlyKind::move: out += coordinate_text(m.move); break;
      case PlyKind::pass: out += "(hamle yok)"; break;
      case PlyKind::edit: out += "(tahta düzenlendi)"; break;
    }
  }
  return out;
}

struct StandardView {
  bool in_check = false;
  bool has_moves = false;
};

// How the usual rules see layer `ply` with `to_move` to move.
StandardView standard_view(const BoardHistory& history, const PlyRecords& records, int ply, Side to_move) {
  // The en passant column comes from the step from layer ply-1 to layer ply, made by the side
  // opposite `to_move`. Layer 0 has no earlier layer, so no en passant is possible there.
  MoveContext ctx;
  ctx.mover = to_move;
  ctx.castling = record_rights(records[static_cast<std::size_t>(ply)]);
  if (ply >= 1)
    ctx.en_passant_col = en_passant_column(history[static_cast<std::size_t>(ply - 1)],
                                           history[static_cast<std::size_t>(ply)],
                                           to_move == Side::user ? Side::computer : Side::user);
  const BoardArray& board = history[static_cast<std::size_t>(ply)];
  // Callers treat in_check false with has_moves false as stalemate, and in_check true with
  // has_moves false as checkmate.
  return {king_attacked(board, to_move), !standard_legal_moves(board, ctx).empty()};
}

// Lines of at most 79 characters, broken between words (comments too).
void wrap_into(std::string& out, const std::vector<std::string>& tokens) {
  // Tokens are split on their own spaces first, so a long brace comment wraps like ordinary text.
  // Runs of spaces leave no empty words.
  std::vector<std::string> words;
  for (const std::string& t : tokens)
    for (std::size_t at = 0; at < t.size();) {
      const std::size_t space = t.find(' ', at);
      const std::size_t end = space == std::string::npos ? t.size() : space;
      if (end > at) words.push_back(t.substr(at, end - at));
      at = end + 1;
    }
  std::size_t line = 0;
  for (const std::string& t : words) {
    // A word longer than 79 characters still goes whole onto a line of its own; it is never split.
    if (line > 0 && line + 1 + t.size() > 79) {
      out += '\n';
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out += t;
    line += t.size();
  }
  out += '\n';
}

}  // namespace

std::string pgn_text(const BoardHistory& history, const PlyRecords& records, int n, const PgnHeader& header,
                     const SetupEdits& edits) {
  // Move numbers are shifted so the first move carries the record's start number. With
  // start_number 18, move 1 becomes 18.
  const std::vector<PlyMove> plies = ply_moves(history, records, n, edits);
  std::vector<int> numbers = move_numbers(plies);
  for (int& number : numbers) number += records[0].start_number - 1;

  // 1. The moves begin after the last break: a set-up edit starts them at
  // its own ply, a side moving twice in a row at the position before its
  // second move.
  int start = 0;
  bool after_edit = false;
  const BoardArray* start_board = nullptr;  // a rearranged board the moves start from
  Side start_to_move = Side::user, to_move = Side::user;
  // Every ply is checked, so the latest break wins. An edit ply starts the moves at itself. A move
  // made from an edited board starts one ply earlier, from that edit's position. A move by the
  // side not on turn marks a side moving twice.
  for (int k = 1; k <= n; ++k) {
    const PlyMove& m = plies[static_cast<std::size_t>(k)];
    if (m.kind == PlyKind::edit) {
      start = k;
      start_to_move = side_to_move_after(m);
      after_edit = true;
      start_board = nullptr;
    } else if (m.after_edit) {
      start = k - 1;
      start_to_move = Side::user;
      after_edit = true;
      start_board = &edit_before(edits, k)->position;
    } else if (m.kind == PlyKind::move && m.context.mover != to_move) {
      start = k - 1;
      start_to_move = m.context.mover;
      after_edit = false;
      start_board = nullptr;
    }
    to_move = side_to_move_after(m);
  }
  // The full-move number at `start` adds one for each computer ply before it. For example, start
  // number 1 and plies user, computer, user up to start 3 give number 2.
  int number = records[0].start_number;
  for (int k = 1; k <= start; ++k)
    if (plies[static_cast<std::size_t>(k)].context.mover == Side::computer) ++number;
  const int start_number = number;

  std::vector<std::string> tokens;
  // A game set up from an empty board (a position taken from another
  // program) played nothing before its set-up.
  bool empty_start = true;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      if (history[0](r, c) != piece::empty) empty_start = false;
  // The comment on earlier plies is left out when the only earlier ply is the edit that filled an
  // empty board, since nothing was played before it.
  if (start > 0 && !(start == 1 && after_edit && empty_start))
    tokens.push_back(std::string(after_edit ? "{Tahta düzenlenmeden önceki hamleler: "
                                            : "{Geri alınıp yeniden oynanmadan önceki hamleler: ") +
                     coordinates(plies, numbers, 1, start) + "}");

  // 2. The moves, as long as standard chess accepts them.
  std::string result = "*";
  std::string closing;
  // Only the first printed move may need "N..." because it can be the computer's. Later computer
  // moves follow their user move's number.
  bool opens = true;
  int k = start + 1;
  for (; k <= n; ++k) {
    const PlyMove& m = plies[static_cast<std::size_t>(k)];
    if (m.kind == PlyKind::pass) {
      // The computer's turn found no move keeping its king: the user won.
      result = "1-0";
      // The position is judged before the pass, with the computer to move. When the computer is in
      // check and has no moves, standard chess also calls it mate, so no closing comment is added.
      const StandardView view = standard_view(history, records, k - 1, Side::computer);
      if (!view.in_check && !view.has_moves)
        closing = "Siyah pat oldu; bu oyunun kurallarında hamle yapamayan taraf kaybeder.";
      else if (view.has_moves)
        closing = "Bilgisayar şahını koruyan bir hamle bulamadı; oyunun kurallarında Beyaz kazandı.";
      if (k < n)
        closing += std::string(closing.empty() ? "" : " ") + "Oyun bundan sonra sürdü: " +
                   coordinates(plies, numbers, k + 1, n);
      break;
    }
    if (m.kind != PlyKind::move) break;  // cannot happen after the last break
    // The result stays "*" here, because standard chess cannot reach the game's end from this
    // move.
    if (!m.move.legal_in_standard_chess) {
      closing = "Oyunun kurallarında oynanan, standart satrançta geçersiz hamle ve sonrası: " +
                coordinates(plies, numbers, k, n);
      break;
    }
    // A move right after an edit starts from the rearranged board, not from the previous history
    // layer.
    const BoardArray& before = m.after_edit ? edit_before(edits, k)->position : history[static_cast<std::size_t>(k - 1)];
    const auto san = move_notation(before, history[static_cast<std::size_t>(k)], m.context, PieceLetters::english);
    if (m.context.mover == Side::user) tokens.push_back(std::to_string(number) + ".");
    else if (opens) tokens.push_back(std::to_string(number) + "...");
    // When no notation can be formed, the move falls back to coordinates so it is never lost.
    tokens.push_back(san.value_or(coordinate_text(m.move)));
    // Notes are keyed by ply. A grade of 0 and an empty comment each write nothing.
    if (const auto note = header.notes.find(k); note != header.notes.end()) {
      if (note->second.nag > 0) tokens.push_back("$" + std::to_string(note->second.nag));
      if (!note->second.comment.empty()) tokens.push_back("{" + note->second.comment + "}");
    }
    // The number advances after the computer's (Black's) move, as PGN numbers by pairs.
    if (m.context.mover == Side::computer) ++number;
    opens = false;
  }

  // 3. The result, when the moves ran to the end.
  if (k > n) {
    const PlyRecord& last = records[static_cast<std::size_t>(n)];
    if (computer_has_won(last.game_state)) {
      result = "0-1";
      const StandardView view = standard_view(history, records, n, Side::user);
      if (!view.in_check && !view.has_moves)
        closing = "Beyaz pat oldu; bu oyunun kurallarında hamle yapamayan taraf kaybeder.";
      else if (view.has_moves)
        closing = "Beyazın şahını koruyan hamlesi kalmadı (oyunun kuralları bunu ararken rok ve geçerken "
                  "almayı saymaz); oyunun kurallarında Siyah kazandı.";
    }
  }
  if (!closing.empty()) tokens.push_back("{" + closing + "}");
  tokens.push_back(result);

  // The FEN for an edited start board is built from that board directly. Any other start is built
  // from the history layer at `start`.
  const std::string fen = start_board ? fen_of_edited_board(*start_board, records[static_cast<std::size_t>(start)], start_number)
                                      : fen_of_position(history, records, plies, start, start_to_move, start_number);
  std::string out;
  out += "[Event \"Zelvo Satranç\"]\n";
  out += "[Site \"?\"]\n";
  out += "[Date \"" + (header.date.empty() ? std::string("????.??.??") : header.date) + "\"]\n";
  out += "[Round \"-\"]\n";
  out += "[White \"" + header.white + "\"]\n";
  out += "[Black \"Zelvo Satranç (" + std::string(level_name(header.level)) + ")\"]\n";
  out += "[Result \"" + result + "\"]\n";
  if (fen != standard_start) {
    out += "[SetUp \"1\"]\n";
    out += "[FEN \"" + fen + "\"]\n";
  }
  out += '\n';
  // The header, a blank line, the wrapped movetext, then a closing blank line.
  wrap_into(out, tokens);
  out += '\n';
  return out;
}

FileWriteResult write_pgn_file(const std::string& path, const BoardHistory& history, const PlyRecords& records,
                               int n, const PgnHeader& header, const SetupEdits& edits) {
  return write_file_replacing(path, pgn_text(history, records, n, header, edits));
}

std::string pgn_date_today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r is the POSIX re-entrant form, and the 16-byte buffer fits "YYYY.MM.DD" and its
  // terminator.
  localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y.%m.%d", &local);
  return buf;
}

}  // namespace zelvo
