// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/pgn_import.h"

#include <vector>

#include "engine/computer_turn.h"
#include "rules/legality.h"

namespace zelvo {

namespace {

// The record a ply gets, as PlyHistory::record_ply writes it after the
// ply's move stands on main_board.
void record_ply(BoardState& s, PlyRecords& records) {
  // The ply is raised first so that the layer and the record land on the new ply, and castling
  // rights are updated before the record copies them; no clock time is written here.
  ++s.ply;
  update_castle_rights(s);
  BoardArray& layer = s.board_history[static_cast<std::size_t>(s.ply)];
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) layer(r, c) = s.main_board(r, c);
  PlyRecord& record = records[static_cast<std::size_t>(s.ply)];
  record.game_state = s.game_state;
  record.user_castle1 = s.user_castle[1] != 0;
  record.user_castle2 = s.user_castle[2] != 0;
  record.comp_castle1 = s.comp_castle[1] != 0;
  record.comp_castle2 = s.comp_castle[2] != 0;
}

// Gives the move-text letter of a piece's kind; any kind not listed falls to 'K'.
char letter_of(Code code) {
  switch (piece::kind(code)) {
    case PieceKind::pawn: return 'P';
    case PieceKind::knight: return 'N';
    case PieceKind::bishop: return 'B';
    case PieceKind::rook: return 'R';
    case PieceKind::queen: return 'Q';
    default: return 'K';
  }
}

// Decides whether one generated move is what the written move means. A written king move never
// matches castling, and a pawn must start on the written file, or on the target file when none is
// written: "e4" fits only an e-file pawn, "exd5" only one from e.
bool matches(const MovePattern& p, const JoiningMove& m) {
  switch (p.kind) {
    case MovePattern::Kind::unreadable: return false;
    case MovePattern::Kind::castle_king_side: return m.kind == MoveKind::castle_king_side;
    case MovePattern::Kind::castle_queen_side: return m.kind == MoveKind::castle_queen_side;
    case MovePattern::Kind::coordinates:
      return m.from_col == p.from_col && m.from_row == p.from_row && m.to_col == p.to_col && m.to_row == p.to_row;
    case MovePattern::Kind::san:
      if (letter_of(m.moved) != p.piece || m.to_col != p.to_col || m.to_row != p.to_row) return false;
      if (p.piece == 'K' && m.kind != MoveKind::normal) return false;
      if (p.from_row && m.from_row != p.from_row) return false;
      if (p.piece == 'P') return m.from_col == (p.from_col ? p.from_col : p.to_col);
      return !p.from_col || m.from_col == p.from_col;
  }
  return false;
}

// The square the written move ends on, so that only moves ending there need
// judging: a castling's king square on `row`.
std::pair<int, int> target_of(const MovePattern& p, int row) {
  switch (p.kind) {
    case MovePattern::Kind::castle_king_side: return {7, row};
    case MovePattern::Kind::castle_queen_side: return {3, row};
    default: return {p.to_col, p.to_row};
  }
}

// A written move with no promotion letter, or with 'Q', is not counted.
bool underpromotes(const MovePattern& p, const JoiningMove& m) {
  return m.promotion && p.promotion && p.promotion != 'Q';
}

// Replays a line onto the imported game's board and records through references. start must run
// before any play, and number_ and white_to_move_ carry the numbering between moves.
class Replay {
 public:
  // out.game must already hold a LoadedGame, as fresh() gives, or these references have nothing to
  // bind to.
  explicit Replay(ImportedGame& out) : out_(out), s_(out.game->board), records_(out.game->records) {}

  // Sets up the history from a position; gives the ply play starts on.
  void start(const FenPosition& pos) {
    // The scratch boards need their frames: the generators stop there.
    init_position(s_);
    // The layer of the first play ply becomes the live board, and its record supplies the castling
    // rights below.
    const int first = start_history_at(pos, s_.board_history, records_);
    s_.ply = static_cast<std::int16_t>(first);
    s_.main_board = s_.board_history[static_cast<std::size_t>(first)];
    const PlyRecord& r = records_[static_cast<std::size_t>(first)];
    // Index 0 of the castling arrays is unused; 1 and 2 are the two rights.
    s_.user_castle = {false, r.user_castle1, r.user_castle2};
    s_.comp_castle = {false, r.comp_castle1, r.comp_castle2};
    s_.game_state = state_new_game;
    init_square_colours(s_);
    out_.first_ply = first;
    // For example, a start number of 5 with play starting on ply 2 numbers the first move 6.
    number_ = records_[0].start_number + (first == 2 ? 1 : 0);
    white_to_move_ = pos.to_move == Side::user;
  }

  // Plays one move of the line; false (and out_.stop set) when it is not taken.
  bool play(const PgnMove& move) {
    // The stop's black flag is !white, so a failed Black reply to White's 12th move reads "12...".
    // The number rises only after Black's move.
    const bool white = white_to_move_;
    ImportStopReason reason{};
    const bool taken = white ? play_white(move.pattern, reason) : play_black(move.pattern, reason);
    if (!taken) {
      out_.stop = ImportStop{number_, !white, move.text, reason};
      return false;
    }
    if (!white) ++number_;
    white_to_move_ = !white;
    return true;
  }

 private:
  // En passant needs the layer before the current one, so it is looked for only from ply 1 on; the
  // side passed is the one that just moved.
  MoveContext context(Side mover) const {
    MoveContext ctx;
    ctx.mover = mover;
    ctx.castling = record_rights(records_[static_cast<std::size_t>(s_.ply)]);
    if (s_.ply >= 1)
      ctx.en_passant_col = en_passant_column(s_.board_history[static_cast<std::size_t>(s_.ply - 1)],
                                             s_.board_history[static_cast<std::size_t>(s_.ply)],
                                             mover == Side::user ? Side::computer : Side::user);
    return ctx;
  }

  // Two judgements are combined. The standard-legal moves that match say what the text means, and
  // each square pair the text could name is tried against the game's own rule on a restored board.
  // Exactly one pair must remain.
  bool play_white(const MovePattern& p, ImportStopReason& reason) {
    if (computer_has_won(s_)) return fail(reason, ImportStopReason::game_over);
    // The same limit as a drop: the user's ply and the computer's answer
    // must both fit.
    if (s_.ply + 2 > max_ply) return fail(reason, ImportStopReason::history_full);
    if (p.kind == MovePattern::Kind::unreadable) return fail(reason, ImportStopReason::unreadable);

    // Every standard-legal move the text may mean, and every square pair
    // the game's rule would take for it.
    const auto [to_col, to_row] = target_of(p, 1);
    std::vector<JoiningMove> standard;
    for (const JoiningMove& m : standard_legal_moves(s_.main_board, context(Side::user), to_col, to_row))
      if (matches(p, m)) standard.push_back(m);
    std::vector<std::pair<int, int>> tried;
    // Off-board pairs and pairs that start and end on one square are dropped before they reach the
    // rule.
    const auto add = [&](int fc, int fr, int tc, int tr) {
      if (fc < 1 || fc > 8 || fr < 1 || fr > 8 || tc < 1 || tc > 8 || tr < 1 || tr > 8) return;
      if (fc == tc && fr == tr) return;
      tried.emplace_back(square_index(fr, fc), square_index(tr, tc));
    };
    switch (p.kind) {
      case MovePattern::Kind::castle_king_side: add(5, 1, 7, 1); break;
      case MovePattern::Kind::castle_queen_side: add(5, 1, 3, 1); break;
      case MovePattern::Kind::coordinates: add(p.from_col, p.from_row, p.to_col, p.to_row); break;
      default:
        // Only negative codes, the user's pieces, are candidates, with the same file and row
        // disambiguation as matches().
        for (int r = 1; r <= 8; ++r)
          for (int c = 1; c <= 8; ++c) {
            const Code code = s_.main_board(r, c);
            if (code >= 0 || letter_of(code) != p.piece) continue;
            if (p.from_row && r != p.from_row) continue;
            if (p.piece == 'P' ? c != (p.from_col ? p.from_col : p.to_col) : (p.from_col && c != p.from_col)) continue;
            add(c, r, p.to_col, p.to_row);
          }
    }
    const auto is_standard = [&](const std::pair<int, int>& move) {
      for (const JoiningMove& m : standard)
        if (square_index(m.from_row, m.from_col) == move.first && square_index(m.to_row, m.to_col) == move.second)
          return true;
      return false;
    };

    std::vector<std::pair<int, int>> accepted;
    // apply_user_move_rule plays an accepted move on main_board, so the board and the user's
    // castling rights are put back after every trial.
    const BoardArray board = s_.main_board;
    const auto castle = s_.user_castle;
    for (const auto& move : tried) {
      // Castling and coordinate pairs may start on an empty square or on a computer piece; those
      // are never tried.
      if (s_.main_board(index_row(move.first), index_col(move.first)) >= 0) continue;
      if (apply_user_move_rule(s_, move.first, move.second, false) != MoveVerdict::refused)
        accepted.push_back(move);
      s_.main_board = board;
      s_.user_castle = castle;
    }
    // Of two moves the game would take, the usual rules may pin one.
    if (accepted.size() > 1) {
      std::vector<std::pair<int, int>> pinned_out;
      for (const auto& move : accepted)
        if (is_standard(move)) pinned_out.push_back(move);
      if (pinned_out.size() == 1) accepted = pinned_out;
    }
    if (accepted.size() > 1) return fail(reason, ImportStopReason::ambiguous);
    // No standard match means the text names no legal move; a standard match the rule refused
    // means the game's rules forbid it.
    if (accepted.empty())
      return fail(reason, standard.empty() ? ImportStopReason::illegal : ImportStopReason::refused_by_game);

    const auto [from, to] = accepted.front();
    // Read before the move, because the from square is empty afterwards.
    const bool pawn = s_.main_board(index_row(from), index_col(from)) == piece::user_pawn;
    apply_user_move_rule(s_, from, to, false);
    // Drawing the board makes the pawn on the far row a queen.
    promote_far_row_pawns(s_.main_board);
    // An underpromotion is only counted; the pawn has already become a queen.
    if (pawn && index_row(to) == 8 && p.promotion && p.promotion != 'Q') ++out_.underpromotions;
    record_ply(s_, records_);
    // Left true only when the line ends on this move, because any Black move that follows clears
    // it.
    out_.answer_due = true;
    out_.answer_from = from;
    out_.answer_to = to;
    return true;
  }

  // Black is judged only by the usual rules, and exactly one matching move must exist.
  bool play_black(const MovePattern& p, ImportStopReason& reason) {
    if (p.kind == MovePattern::Kind::unreadable) return fail(reason, ImportStopReason::unreadable);
    std::vector<JoiningMove> found;
    const auto [to_col, to_row] = target_of(p, 8);
    for (const JoiningMove& m : standard_legal_moves(s_.main_board, context(Side::computer), to_col, to_row))
      if (matches(p, m)) found.push_back(m);
    if (found.empty()) return fail(reason, ImportStopReason::illegal);
    if (found.size() > 1) return fail(reason, ImportStopReason::ambiguous);

    // As the computer's turn leaves it: the phase set before its search,
    // the move with its promotion, and the user's mate test after it.
    const JoiningMove& m = found.front();
    // Kings and phase are set on the position before the move. The check and mate test then run on
    // the board after it, which work_board now holds as well.
    locate_kings(s_, s_.main_board);
    update_game_phase(s_, s_.main_board);
    s_.main_board = position_after(s_.main_board, m);
    if (underpromotes(p, m)) ++out_.underpromotions;
    copy_board(s_.work_board, s_.main_board);
    user_in_check(s_, s_.main_board);
    if (!user_has_safe_move(s_)) s_.game_state = state_user_mated;
    record_ply(s_, records_);
    out_.answer_due = false;
    return true;
  }

  // Sets the reason and returns false, so each failure is a single return.
  static bool fail(ImportStopReason& reason, ImportStopReason why) {
    reason = why;
    return false;
  }

  ImportedGame& out_;
  BoardState& s_;
  PlyRecords& records_;
  // The full-move number of the move about to be played.
  int number_ = 1;
  bool white_to_move_ = true;
};

// The LoadedGame is allocated here because Replay binds references into it.
ImportedGame fresh() {
  ImportedGame imported;
  imported.game = std::make_unique<LoadedGame>();
  return imported;
}

// The result is dereferenced unchecked and the error text is thrown away.
FenPosition standard_start() {
  std::string ignored;
  return *read_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", ignored);
}

}  // namespace

// Returns the game even when the replay stopped early; the stop and the plies before it are kept
// in it.
std::optional<ImportedGame> import_pgn_game(const PgnFile& file, std::size_t index, std::string& error) {
  if (index >= file.games.size()) {
    error = "the file holds " + std::to_string(file.games.size()) + " games";
    return std::nullopt;
  }
  const PgnGameInfo& info = file.games[index];
  FenPosition start = standard_start();
  if (!info.fen.empty()) {
    // FenSides::either lets a SetUp position have either side to move.
    const auto position = read_fen(info.fen, error, FenSides::either);
    if (!position) {
      error = "the FEN tag is refused: " + error;
      return std::nullopt;
    }
    start = *position;
  }
  ImportedGame imported = fresh();
  Replay replay(imported);
  replay.start(start);
  // At most max_ply + 1 moves are read, and the loop ends at the first move not taken.
  for (const PgnMove& move : pgn_main_line(file, info, max_ply + 1))
    if (!replay.play(move)) break;
  return imported;
}

std::optional<ImportedGame> import_fen(const std::string& fen, std::string& error) {
  // Without FenSides::either, as the header says, only White to move is taken.
  const auto position = read_fen(fen, error);
  if (!position) return std::nullopt;
  ImportedGame imported = fresh();
  Replay replay(imported);
  replay.start(*position);
  return imported;
}

// Copies n + 1 layers and records, plies 0 to n inclusive, so n must not exceed the last recorded
// ply.
SavedGame imported_as_saved(const ImportedGame& imported, int n) {
  SavedGame saved;
  saved.n = static_cast<std::int16_t>(n);
  for (int p = 0; p <= n; ++p) {
    saved.layers.push_back(imported.game->board.board_history[static_cast<std::size_t>(p)]);
    saved.records.push_back(imported.game->records[static_cast<std::size_t>(p)]);
  }
  return saved;
}

const char* stop_reason_word(ImportStopReason reason) {
  switch (reason) {
    case ImportStopReason::unreadable: return "unreadable";
    case ImportStopReason::illegal: return "illegal";
    case ImportStopReason::ambiguous: return "ambiguous";
    case ImportStopReason::refused_by_game: return "refused-by-game-rules";
    case ImportStopReason::game_over: return "game-over";
    case ImportStopReason::history_full: return "history-full";
  }
  // Reached only for a value outside the listed reasons.
  return "unreadable";
}

std::string stop_move_number(const ImportStop& stop) {
  return std::to_string(stop.move_number) + (stop.black ? "..." : ".");
}

}  // namespace zelvo
