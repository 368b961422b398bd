/*
 * Turns a recorded game into PGN text. pgn_text finds the last board edit, puts the plies up to it
 * into a leading comment in coordinates, and writes each later ply in SAN, or in coordinates when
 * no SAN comes back. Writing stops at a pass, at a move illegal in standard chess, or at the last
 * ply, and a closing comment tells how the game's own rules ended it. The tags come first, with
 * SetUp and FEN only for an unusual start, and the tokens are wrapped at 79 characters.
 */
#include "game/pgn.h"

#include <ctime>
#include <vector>

#include "game/fen.h"

namespace zelvo {

namespace {

// Compared with the first written position's FEN as a whole string, so a difference in its
// counters alone also adds the SetUp and FEN tags.
constexpr const char* standard_start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Every level other than 0 and 2 is named Kolay, out-of-range ones too.
const char* level_name(int level) {
  switch (level) {
    case 0: return "Çok Kolay";
    case 2: return "Zor";
    default: return "Kolay";
  }
}

// "12." before the user's ply, "12..." before a computer ply that opens a
// run of moves.
std::string move_number(int ply, bool opens) {
  // Odd plies are the user's: ply 23 gives (23 + 1) / 2 = 12 and "12."; ply 24 also gives 12,
  // written "12..." only when it opens a run, and otherwise nothing.
  const int number = (ply + 1) / 2;
  if (ply % 2 == 1) return std::to_string(number) + ".";
  return opens ? std::to_string(number) + "..." : std::string();
}

// Plies from..to in coordinates, numbered like moves: "18... d2f2 19. e1e2".
std::string coordinates(const BoardHistory& history, const PlyRecords& records, int from, int to) {
  std::string out;
  for (int k = from; k <= to; ++k) {
    const PlyMove m = ply_move(history, records, k);
    const std::string number = move_number(k, k == from);
    if (!out.empty()) out += ' ';
    if (!number.empty()) out += number + " ";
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

StandardView standard_view(const BoardArray& board, const MoveContext& ctx) {
  return {king_attacked(board, ctx.mover), !standard_legal_moves(board, ctx).empty()};
}

// The context of the side to move after ply `ply`.
MoveContext context_after(const BoardHistory& history, const PlyRecords& records, int ply) {
  // The mover is the side of ply + 1, and the castling rights come from the record of ply itself.
  // The en passant column is read from the two positions around ply, which ply 0 lacks.
  MoveContext ctx;
  ctx.mover = ply_mover(ply + 1);
  ctx.castling = record_rights(records[static_cast<std::size_t>(ply)]);
  if (ply >= 1)
    ctx.en_passant_col = en_passant_column(history[static_cast<std::size_t>(ply - 1)],
                                           history[static_cast<std::size_t>(ply)], ply_mover(ply));
  return ctx;
}

// Lines of at most 79 characters, broken between words (comments too).
void wrap_into(std::string& out, const std::vector<std::string>& tokens) {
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
    // A word that would carry the line past 79 starts a new one: at 75 characters a 4-letter word
    // needs 75 + 1 + 4 = 80, so it wraps. The first word on a line is always placed, however long
    // it is.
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

std::string pgn_text(const BoardHistory& history, const PlyRecords& records, int n, const PgnHeader& header) {
  // The moves begin after the last rearrangement of the board.
  int start = 0;
  for (int k = 1; k <= n; ++k)
    if (ply_move(history, records, k).kind == PlyKind::edit) start = k;

  std::vector<std::string> tokens;
  if (start > 0)
    tokens.push_back("{Tahta düzenlenmeden önceki hamleler: " + coordinates(history, records, 1, start) + "}");

  std::string result = "*";
  std::string closing;
  bool opens = true;
  int k = start + 1;
  for (; k <= n; ++k) {
    const PlyMove m = ply_move(history, records, k);
    if (m.kind == PlyKind::pass) {
      // The computer's turn found no move keeping its king: the user won.
      result = "1-0";
      // The pass is judged on the position before it, history[k - 1], in the pass's own context.
      // In check with no moves gives no closing words, so the result alone tells it.
      const BoardArray& board = history[static_cast<std::size_t>(k - 1)];
      const StandardView view = standard_view(board, m.context);
      if (!view.in_check && !view.has_moves)
        closing = "Siyah pat oldu; bu oyunun kurallarında hamle yapamayan taraf kaybeder.";
      else if (view.has_moves)
        closing = "Bilgisayar şahını koruyan bir hamle bulamadı; oyunun kurallarında Beyaz kazandı.";
      // Plies after the pass are appended in coordinates, as play went on.
      if (k < n)
        closing += std::string(closing.empty() ? "" : " ") + "Oyun bundan sonra sürdü: " +
                   coordinates(history, records, k + 1, n);
      break;
    }
    if (m.kind != PlyKind::move) break;  // cannot happen after the last edit
    // From here the moves cannot be written in SAN, so this ply and the rest go into the comment
    // and the result stays "*".
    if (!m.move.legal_in_standard_chess) {
      closing = "Oyunun kurallarında oynanan, standart satrançta geçersiz hamle ve sonrası: " +
                coordinates(history, records, k, n);
      break;
    }
    // SAN is read from the positions before and after ply k; when none comes back, the coordinates
    // are written instead.
    const auto san = move_notation(history[static_cast<std::size_t>(k - 1)], history[static_cast<std::size_t>(k)],
                                   m.context, PieceLetters::english);
    const std::string number = move_number(k, opens);
    if (!number.empty()) tokens.push_back(number);
    tokens.push_back(san.value_or(coordinate_text(m.move)));
    opens = false;
  }

  // k > n holds only when no break happened, so the final state is checked only once every ply has
  // been written. Either of the two state values checked gives 0-1, and the side to move after ply
  // n is judged.
  if (k > n) {
    const game& last = records[static_cast<std::size_t>(n)];
    if (last.game_state == 9 || last.game_state == 10) {
      result = "0-1";
      const StandardView view = standard_view(history[static_cast<std::size_t>(n)], context_after(history, records, n));
      if (!view.in_check && !view.has_moves)
        closing = "Beyaz pat oldu; bu oyunun kurallarında hamle yapamayan taraf kaybeder.";
      else if (view.has_moves)
        closing = "Beyazın şahını koruyan hamlesi kalmadı (oyunun kuralları bunu ararken rok ve geçerken "
                  "almayı saymaz); oyunun kurallarında Siyah kazandı.";
    }
  }
  if (!closing.empty()) tokens.push_back("{" + closing + "}");
  tokens.push_back(result);

  const std::string fen = fen_of_ply(history, records, start);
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
  wrap_into(out, tokens);
  out += '\n';
  return out;
}

FileWriteResult write_pgn_file(const std::string& path, const BoardHistory& history, const PlyRecords& records,
                               int n, const PgnHeader& header) {
  return write_file_replacing(path, pgn_text(history, records, n, header));
}

std::string pgn_date_today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills a local copy of the time, and the "%Y.%m.%d" form needs 10 characters,
  // within the 16-byte buffer.
  localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y.%m.%d", &local);
  return buf;
}

}  // namespace zelvo
