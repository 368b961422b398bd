// SPDX-License-Identifier: GPL-3.0-or-later
#include "coach/white_search.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "rules/movegen.h"

namespace zelvo::coach {

namespace {

// Cells are indexes into BoardArray::cells: a row up is 12 cells on.
constexpr int cell_of(int col, int row) { return (row + 1) * 12 + (col + 1); }
// Inverse of cell_of: cell 26 gives 26 % 12 - 1 = 1 and 26 / 12 - 1 = 1, so column 1, row 1. The
// two frame cells on each side keep every knight jump from a board cell inside the 144 cells.
constexpr int col_of(int cell) { return cell % 12 - 1; }
constexpr int row_of(int cell) { return cell / 12 - 1; }
// One row up is 12 cells on. Adding `up` moves toward row 8, where White's pawns promote;
// subtracting it moves toward row 1, where Black's pawns promote.
constexpr int up = 12;

// A piece code's slot in the tables: 1..6 White's pawn..king, 7..12 Black's.
// A king's size on the other side's sign is no piece here.
constexpr int slot_of(Code code) {
  // These two codes get slot 0, so every loop that adds values, keys or square bits skips them, as
  // it skips empty and frame cells.
  if (code == -piece::comp_king || code == -piece::user_king) return 0;
  // A kind of 0 falls through to slot 0 below. A negative code gives kind 1..6 (White); a positive
  // code gives kind + 6 (Black).
  const int kind = static_cast<int>(piece::kind(code));
  return code < 0 || kind == 0 ? kind : kind + 6;
}

// What a piece is worth, in centipawns, by kind (slot 1..6).
constexpr int worth[7] = {0, 100, 300, 320, 500, 900, 0};

// Small positional terms, White's view, [row - 1][col - 1]: pawns forward and
// in the centre, minor pieces in the middle, rooks on the seventh row, the
// king behind its pawns.
constexpr int pawn_table[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},        {5, 5, 5, -10, -10, 5, 5, 5},  {5, 0, 5, 10, 10, 5, 0, 5},
    {0, 5, 10, 25, 25, 10, 5, 0},    {10, 10, 20, 30, 30, 20, 10, 10}, {20, 20, 30, 40, 40, 30, 20, 20},
    {50, 50, 50, 60, 60, 50, 50, 50}, {0, 0, 0, 0, 0, 0, 0, 0}};
// Read from White's side, with the first inner array for row 1. Tables looks up Black's pieces
// with row 9 - r, so one table serves both colours.
constexpr int knight_table[8][8] = {
    {-40, -25, -20, -20, -20, -20, -25, -40}, {-25, -10, 0, 5, 5, 0, -10, -25}, {-20, 5, 10, 15, 15, 10, 5, -20},
    {-20, 5, 15, 20, 20, 15, 5, -20},         {-20, 5, 15, 20, 20, 15, 5, -20}, {-20, 5, 10, 15, 15, 10, 5, -20},
    {-25, -10, 0, 5, 5, 0, -10, -25},         {-40, -25, -20, -20, -20, -20, -25, -40}};
constexpr int bishop_table[8][8] = {
    {-15, -10, -10, -10, -10, -10, -10, -15}, {-10, 5, 0, 0, 0, 0, 5, -10}, {-10, 5, 5, 10, 10, 5, 5, -10},
    {-10, 0, 10, 10, 10, 10, 0, -10},         {-10, 5, 10, 10, 10, 10, 5, -10}, {-10, 0, 5, 10, 10, 5, 0, -10},
    {-10, 0, 0, 0, 0, 0, 0, -10},             {-15, -10, -10, -10, -10, -10, -10, -15}};
constexpr int rook_table[8][8] = {{0, 0, 5, 10, 10, 5, 0, 0}, {-5, 0, 0, 0, 0, 0, 0, -5}, {-5, 0, 0, 0, 0, 0, 0, -5},
                                  {-5, 0, 0, 0, 0, 0, 0, -5}, {-5, 0, 0, 0, 0, 0, 0, -5}, {-5, 0, 0, 0, 0, 0, 0, -5},
                                  {15, 20, 20, 20, 20, 20, 20, 15}, {0, 0, 0, 0, 0, 0, 0, 0}};
constexpr int queen_table[8][8] = {{-10, -5, -5, 0, 0, -5, -5, -10}, {-5, 0, 5, 0, 0, 0, 0, -5}, {-5, 5, 5, 5, 5, 5, 0, -5},
                                   {0, 0, 5, 5, 5, 5, 0, -5},        {-5, 0, 5, 5, 5, 5, 0, -5}, {-5, 0, 5, 5, 5, 5, 0, -5},
                                   {-5, 0, 0, 0, 0, 0, 0, -5},       {-10, -5, -5, 0, 0, -5, -5, -10}};
// Rows 1 and 2 score zero or above on most squares, and every square from row 3 up scores below
// zero. A king standing forward therefore costs up to 50.
constexpr int king_table[8][8] = {{20, 30, 10, 0, 0, 10, 30, 20},    {20, 20, 0, -5, -5, 0, 20, 20},
                                  {-10, -20, -20, -20, -20, -20, -20, -10}, {-20, -30, -30, -40, -40, -30, -30, -20},
                                  {-30, -40, -40, -50, -50, -40, -40, -30}, {-30, -40, -40, -50, -50, -40, -40, -30},
                                  {-30, -40, -40, -50, -50, -40, -40, -30}, {-30, -40, -40, -50, -50, -40, -40, -30}};

// Takes a row already turned to White's side and a column, both 1..8. Kind 0 and any kind above 6
// add nothing.
int positional(int kind, int white_row, int col) {
  const int r = white_row - 1, c = col - 1;
  switch (kind) {
    case 1: return pawn_table[r][c];
    case 2: return knight_table[r][c];
    case 3: return bishop_table[r][c];
    case 4: return rook_table[r][c];
    case 5: return queen_table[r][c];
    case 6: return king_table[r][c];
    default: return 0;
  }
}

// The fixed tables every search reads: a square's value for each piece and
// the hash keys, made once.
struct Tables {
  // Piece worth plus its square term, stored once for each slot and cell. A White knight on d4 is
  // 300 + knight_table[3][3] = 320. A Black knight on d5 looks up row 9 - 5 = 4, so it gets -320.
  // Slot 0 and the frame cells stay 0.
  std::array<std::array<int, 144>, 13> value{};  // White's view: Black's pieces negative
  // Each Zobrist-style key is XORed into the position key while its piece stands on that cell.
  // Slot 0 and frame cells keep key 0, so they leave the position key as it is.
  std::array<std::array<std::uint64_t, 144>, 13> key{};
  // Indexed by the four castling bits, 0..15.
  std::array<std::uint64_t, 16> rights_key{};
  // Indexed by the en passant column: 0 for none, then 1..8.
  std::array<std::uint64_t, 9> passant_key{};
  // XORed in whenever Black is to move, so the same board with the other side to move hashes
  // differently.
  std::uint64_t black_key = 0;

  Tables() {
    // A fixed seed, so the same keys come out on every run and in every search.
    std::uint64_t seed = 0x2545F4914F6CDD1DULL;
    // Each call moves the seed on by a constant and scrambles it into the next 64-bit key.
    const auto next = [&seed] {
      std::uint64_t z = (seed += 0x9E3779B97F4A7C15ULL);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      return z ^ (z >> 31);
    };
    // Values and keys are filled only for slots 1..12 on the 64 board cells.
    for (int slot = 1; slot <= 12; ++slot)
      for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) {
          const int cell = cell_of(c, r);
          const int kind = slot <= 6 ? slot : slot - 6;
          const int v = worth[kind] + positional(kind, slot <= 6 ? r : 9 - r, c);
          value[slot][cell] = slot <= 6 ? v : -v;
          key[slot][cell] = next();
        }
    // The castling and en passant keys are drawn after the piece keys, from the same sequence.
    for (auto& k : rights_key) k = next();
    for (auto& k : passant_key) k = next();
    black_key = next();
  }
};

// A function-local static, built on the first call; C++ makes that construction happen once, even
// when threads race to it.
const Tables& tables() {
  static const Tables t;
  return t;
}

// The castling rights as bits.
constexpr std::uint8_t white_ks = 1, white_qs = 2, black_ks = 4, black_qs = 8;

// `order` is only a sort key filled in by order(). Equality leaves it out, so a table move or
// killer matches the same move in a fresh list.
struct Move {
  std::uint8_t from = 0, to = 0;
  CoachMoveKind kind = CoachMoveKind::normal;
  int order = 0;
  bool operator==(const Move& o) const { return from == o.from && to == o.to && kind == o.kind; }
};

// Turns 12-wide cell indexes back into columns and rows 1..8 for callers outside this file.
CoachMove to_coach(const Move& m) {
  CoachMove c;
  c.from_col = static_cast<std::int8_t>(col_of(m.from));
  c.from_row = static_cast<std::int8_t>(row_of(m.from));
  c.to_col = static_cast<std::int8_t>(col_of(m.to));
  c.to_row = static_cast<std::int8_t>(row_of(m.to));
  c.kind = m.kind;
  return c;
}

// The reverse of to_coach. The sort key starts at 0 and order() sets it later.
Move from_coach(const CoachMove& c) {
  return Move{static_cast<std::uint8_t>(cell_of(c.from_col, c.from_row)), static_cast<std::uint8_t>(cell_of(c.to_col, c.to_row)),
              c.kind, 0};
}

// `none` marks a table slot that was never written.
enum class Bound : std::uint8_t { none, exact, lower, upper };

// One transposition slot. It holds the full key to check a hit, the score at its bound, the best
// move found and the depth it was searched to.
struct Entry {
  std::uint64_t key = 0;
  std::int32_t score = 0;
  std::uint8_t from = 0, to = 0;
  CoachMoveKind kind = CoachMoveKind::normal;
  std::int8_t depth = -1;
  Bound bound = Bound::none;
};

// The table has 2^17 = 131072 slots, indexed by the low 17 bits of the key.
constexpr int table_bits = 17;
// Room for the moves of one position. generate stops writing at this count.
constexpr int max_moves = 256;

// Everything make changes apart from the cells. unmake restores it all at once rather than undoing
// each step.
struct Undo {
  Code moving, captured;
  std::uint8_t rights;
  std::int8_t passant;
  std::uint64_t key;
  int eval;
  int white_king, black_king;
  std::uint64_t white_squares, black_squares;
};

}  // namespace

// Above mate_bound, mate_score - score is the number of plies to the king's capture. A side that
// mates in one gives up its king two plies after the root, so the score is mate_score - 2 and the
// count is (2 + 1) / 2 = 1. Losing scores give negative counts the same way.
ScoreView view_score(int score) {
  if (score > mate_bound) return {score, (mate_score - score + 1) / 2};
  if (score < -mate_bound) return {score, -((mate_score + score + 1) / 2)};
  return {score, 0};
}

// The same count, taken one ply later. mate_score - score = 4 gives 4 / 2 - 1 + 0 = 1; a distance
// of 3 gives 1 - 1 + 1 = 1.
ScoreView view_score_after_move(int score) {
  if (score > mate_bound) return {score, (mate_score - score) / 2 - 1 + (mate_score - score) % 2};
  if (score < -mate_bound) return {score, -((mate_score + score) / 2)};
  return {score, 0};
}

struct WhiteSearch::Impl {
  BoardArray b{};
  std::uint8_t rights = 0;
  // Only a Black double step sets this, and only White's generation reads it.
  int passant = 0;  // column of a black pawn White may take en passant, 0 none
  std::uint64_t key = 0;
  // The running sum of `value` over every piece, kept up to date by lift and place.
  int eval = 0;  // White's view
  // -1 when that king is not on the board; every attack test on a king checks for it first.
  int white_king = -1, black_king = -1;
  // The squares each side holds, bit (row - 1) * 8 + column - 1, so that
  // generation visits pieces rather than all 64 cells.
  std::uint64_t white_squares = 0, black_squares = 0;

  // The square of a cell as a bit. a1 (cell 26) is bit 0, and h8 (cell 117) is bit 63.
  static std::uint64_t bit_of(int cell) { return std::uint64_t{1} << ((row_of(cell) - 1) * 8 + col_of(cell) - 1); }

  // Kept for the life of the searcher and cleared by reset before each search.
  std::vector<Entry> table = std::vector<Entry>(std::size_t{1} << table_bits);
  // One move list for each ply, so a child's generation cannot overwrite the list its parent is
  // still walking.
  std::array<std::array<Move, max_moves>, max_line + 1> moves{};
  // The last two quiet moves that caused a beta cut at each ply. They are tried right after the
  // captures.
  std::array<std::array<Move, 2>, max_line + 1> killers{};
  // Indexed by from-cell and to-cell; a quiet move gains depth² each time it causes a cut.
  std::array<std::array<int, 144>, 144> history{};
  // Triangular line table: row `ply` holds the best line found from that ply on. note_line fills
  // it.
  std::array<std::array<Move, max_line + 1>, max_line + 1> pv{};
  std::array<int, max_line + 1> pv_length{};
  // Counts nodes for the report. It also spaces out the cancel checks.
  std::uint64_t nodes = 0;
  // Captures are followed this far: a board crowded with pieces (set-up
  // mode makes them) would otherwise trade for dozens of plies.
  int quiet_limit = max_line - 1;
  // May be null, in which case the search is never cancelled.
  const std::atomic<bool>* cancel = nullptr;
  // Stays set until reset. Once it is set, every search level returns 0 and deepen throws away
  // that depth's result.
  bool stopped = false;

  void load(const CoachPosition& p, bool black_to_move) {
    const Tables& t = tables();
    // Everything starts as frame, so slides and jumps that leave the board stop on a frame cell
    // rather than an empty one.
    b.cells.fill(piece::frame);
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c) b(r, c) = p.board(r, c);
    rights = static_cast<std::uint8_t>((p.white_king_side ? white_ks : 0) | (p.white_queen_side ? white_qs : 0) |
                                       (p.black_king_side ? black_ks : 0) | (p.black_queen_side ? black_qs : 0));
    // An en passant column only matters when White is to move, because only White's generation
    // adds en passant captures.
    passant = black_to_move ? 0 : p.en_passant_col;
    eval = 0;
    // The key is built from nothing here, in the same parts that make updates one by one: side to
    // move, pieces, then rights and en passant.
    key = black_to_move ? t.black_key : 0;
    white_king = black_king = -1;
    white_squares = black_squares = 0;
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c) {
        const int cell = cell_of(c, r);
        const int slot = slot_of(b.cells[cell]);
        if (slot == 0) continue;
        eval += t.value[slot][cell];
        key ^= t.key[slot][cell];
        (slot <= 6 ? white_squares : black_squares) |= bit_of(cell);
        if (slot == 6) white_king = cell;
        if (slot == 12) black_king = cell;
      }
    // These XORs must match the ones make takes out, or positions reached through moves would hash
    // apart from the same positions loaded directly.
    key ^= t.rights_key[rights] ^ t.passant_key[passant];
  }

  // The atomic flag is read only once every 2048 nodes. Cancelling can therefore take up to that
  // many nodes to be noticed.
  bool poll_cancel() {
    if ((nodes & 2047) == 0 && cancel && cancel->load(std::memory_order_relaxed)) stopped = true;
    return stopped;
  }

  // ---- The board. ----
  void lift(int cell) {
    // Must only be called on an occupied cell. It takes the piece's value, key and square bit back
    // out. The king cells are left alone; make clears those itself.
    const Code code = b.cells[cell];
    const int slot = slot_of(code);
    eval -= tables().value[slot][cell];
    key ^= tables().key[slot][cell];
    (slot <= 6 ? white_squares : black_squares) &= ~bit_of(cell);
    b.cells[cell] = piece::empty;
  }
  void place(int cell, Code code) {
    // The reverse of lift. It also records where a king now stands, which keeps white_king and
    // black_king right after king moves and castling.
    const int slot = slot_of(code);
    eval += tables().value[slot][cell];
    key ^= tables().key[slot][cell];
    (slot <= 6 ? white_squares : black_squares) |= bit_of(cell);
    b.cells[cell] = code;
    if (slot == 6) white_king = cell;
    if (slot == 12) black_king = cell;
  }

  Undo make(const Move& m) {
    const Tables& t = tables();
    // The snapshot is taken before anything changes, so it holds the moving piece, the piece taken
    // (or empty), and the old rights, en passant column, key and eval.
    Undo u{b.cells[m.from], b.cells[m.to], rights, static_cast<std::int8_t>(passant), key, eval, white_king, black_king,
           white_squares, black_squares};
    key ^= t.rights_key[rights] ^ t.passant_key[passant] ^ t.black_key;
    lift(m.from);
    // The captured piece is lifted before the mover is placed. Without this, eval and key would
    // keep the taken piece.
    if (u.captured != piece::empty) {
      lift(m.to);
      // lift does not touch the king cells, so a captured king is marked as gone here. The attack
      // tests then skip it.
      if (u.captured == piece::comp_king) black_king = -1;
      if (u.captured == piece::user_king) white_king = -1;
    }
    Code placed = u.moving;
    // Promotion is always to a queen.
    if (u.moving == piece::user_pawn && row_of(m.to) == 8) placed = piece::user_queen;
    if (u.moving == piece::comp_pawn && row_of(m.to) == 1) placed = piece::comp_queen;
    place(m.to, placed);
    switch (m.kind) {
      // The pawn taken en passant stands one row below the target square. Only White makes this
      // capture, onto row 6, taking a Black pawn on row 5.
      case CoachMoveKind::en_passant: lift(m.to - up); break;
      // The king has already gone from column 5 to 7 above; here the rook moves from column 8 to
      // column 6 on the same row.
      case CoachMoveKind::castle_king_side: {
        const int r = row_of(m.from);
        const Code rook = b(r, 8);
        lift(cell_of(8, r));
        place(cell_of(6, r), rook);
        break;
      }
      case CoachMoveKind::castle_queen_side: {
        const int r = row_of(m.from);
        const Code rook = b(r, 1);
        lift(cell_of(1, r));
        place(cell_of(4, r), rook);
        break;
      }
      case CoachMoveKind::normal: break;
    }
    // Any move from or onto a king's or rook's home square ends the matching rights. Capturing a
    // rook at home therefore also takes away that side's castling.
    for (const int cell : {static_cast<int>(m.from), static_cast<int>(m.to)}) {
      if (cell == cell_of(5, 1)) rights &= static_cast<std::uint8_t>(~(white_ks | white_qs));
      if (cell == cell_of(8, 1)) rights &= static_cast<std::uint8_t>(~white_ks);
      if (cell == cell_of(1, 1)) rights &= static_cast<std::uint8_t>(~white_qs);
      if (cell == cell_of(5, 8)) rights &= static_cast<std::uint8_t>(~(black_ks | black_qs));
      if (cell == cell_of(8, 8)) rights &= static_cast<std::uint8_t>(~black_ks);
      if (cell == cell_of(1, 8)) rights &= static_cast<std::uint8_t>(~black_qs);
    }
    // Only a Black pawn going from row 7 to row 5 opens en passant. For example, c7-c5 sets column
    // 3.
    passant = (u.moving == piece::comp_pawn && row_of(m.from) == 7 && row_of(m.to) == 5) ? col_of(m.to) : 0;
    key ^= t.rights_key[rights] ^ t.passant_key[passant];
    return u;
  }

  // Cells are written back directly, not through lift and place, because key, eval, king cells and
  // square sets all come back whole from the Undo.
  void unmake(const Move& m, const Undo& u) {
    switch (m.kind) {
      case CoachMoveKind::en_passant: b.cells[m.to - up] = piece::comp_pawn; break;
      case CoachMoveKind::castle_king_side: {
        const int r = row_of(m.from);
        b(r, 8) = b(r, 6);
        b(r, 6) = piece::empty;
        break;
      }
      case CoachMoveKind::castle_queen_side: {
        const int r = row_of(m.from);
        b(r, 1) = b(r, 4);
        b(r, 4) = piece::empty;
        break;
      }
      case CoachMoveKind::normal: break;
    }
    // Writing u.moving back also undoes a promotion, because the pawn returns in place of the
    // queen.
    b.cells[m.from] = u.moving;
    b.cells[m.to] = u.captured;
    rights = u.rights;
    passant = u.passant;
    key = u.key;
    eval = u.eval;
    white_king = u.white_king;
    black_king = u.black_king;
    white_squares = u.white_squares;
    black_squares = u.black_squares;
  }

  // ---- Attacks. ----
  // Whether a piece of the side can move onto `cell`. For an empty cell a
  // pawn counts only where it could step (the game's reach map, which the
  // castling rules read); for an occupied one, where it could capture.
  template <Side By>
  bool reaches(int cell) const {
    // With s = 1 the cells looked at are higher up, because the computer's pawns move toward row
    // 1. With s = -1 they are lower down, for the user's pawns.
    constexpr bool comp = By == Side::computer;
    constexpr int s = comp ? 1 : -1;
    constexpr Code pawn = comp ? piece::comp_pawn : piece::user_pawn;
    constexpr Code knight = comp ? piece::comp_knight : piece::user_knight;
    constexpr Code bishop = comp ? piece::comp_bishop : piece::user_bishop;
    constexpr Code rook = comp ? piece::comp_rook : piece::user_rook;
    constexpr Code queen = comp ? piece::comp_queen : piece::user_queen;
    constexpr Code king = comp ? piece::comp_king : piece::user_king;
    const auto& c = b.cells;
    // On an empty cell only pawn pushes count, not pawn captures. The castling rules read this, so
    // a pawn diagonal to a passing square does not block castling.
    if (c[cell] == piece::empty) {
      if (c[cell + s * up] == pawn) return true;
      // A double step: the target must be the double-step row (5 for Black from row 7, 4 for White
      // from row 2), with the cell in between empty.
      if (row_of(cell) == (comp ? 5 : 4) && c[cell + s * up] == piece::empty && c[cell + 2 * s * up] == pawn)
        return true;
    } else {
      // An occupied cell counts as reached by a pawn standing diagonally behind it.
      if (c[cell + s * up + 1] == pawn || c[cell + s * up - 1] == pawn) return true;
    }
    // On the 12-wide board, 25 is two rows up and one column right, 23 two up and one left, 14 one
    // up and two right, and 10 one up and two left. The minus signs give the same jumps downward.
    static constexpr int jumps[8] = {25, 23, 14, 10, -10, -14, -23, -25};
    for (const int d : jumps)
      if (c[cell + d] == knight) return true;
    static constexpr int steps[8] = {1, -1, 12, -12, 13, 11, -11, -13};
    for (const int d : steps)
      if (c[cell + d] == king) return true;
    // Each slide walks over empty cells and stops at the first piece or frame cell. Only that cell
    // can hold the attacking slider.
    static constexpr int straight[4] = {1, -1, 12, -12};
    for (const int d : straight) {
      int at = cell + d;
      while (c[at] == piece::empty) at += d;
      if (c[at] == rook || c[at] == queen) return true;
    }
    static constexpr int diagonal[4] = {13, 11, -11, -13};
    for (const int d : diagonal) {
      int at = cell + d;
      while (c[at] == piece::empty) at += d;
      if (c[at] == bishop || c[at] == queen) return true;
    }
    return false;
  }

  // ---- Moves. ----
  template <Side S, bool CapturesOnly = false>
  int generate(Move* out) {
    // Fills `out` and returns how many moves it wrote. At most max_moves are written, so later
    // moves are dropped when the list is full.
    int n = 0;
    constexpr int far_row = S == Side::user ? 8 : 1;
    constexpr Code pawn = S == Side::user ? piece::user_pawn : piece::comp_pawn;
    // Rows 1 to 8, columns 1 to 8, as the board is read everywhere else.
    for (std::uint64_t own = S == Side::user ? white_squares : black_squares; own; own &= own - 1) {
      // The lowest set bit gives the square; bit i is row i / 8 + 1 and column i % 8 + 1.
      const int i = __builtin_ctzll(own);
      const int r = i / 8 + 1, c = i % 8 + 1;
      // The callback gets the target square first, then the origin square, each as a column and a
      // row.
      piece_moves<S>(b, c, r, [&](int tc, int tr, int fc, int fr) {
        // In captures-only mode, moves onto empty squares are dropped, except a pawn's step onto
        // the far row, so promotions are still searched in quiet.
        if (CapturesOnly && b(tr, tc) == piece::empty && !(tr == far_row && b(fr, fc) == pawn)) return;
        if (n < max_moves) out[n++] = Move{static_cast<std::uint8_t>(cell_of(fc, fr)),
                                           static_cast<std::uint8_t>(cell_of(tc, tr)), CoachMoveKind::normal, 0};
      });
    }
    // Castling and en passant add at most two moves. If fewer than two slots are left, they are
    // skipped.
    if (n + 2 >= max_moves) return n;
    if constexpr (S == Side::user) {
      if (CapturesOnly) {
        if (passant != 0) add_passant(out, n);
        return n;
      }
      // King's side for White: king on e1, rook on h1, f1 and g1 empty, and none of e1, f1, g1
      // reachable by the computer.
      if ((rights & white_ks) && b(1, 5) == piece::user_king && b(1, 6) == piece::empty && b(1, 7) == piece::empty &&
          b(1, 8) == piece::user_rook && !reaches<Side::computer>(cell_of(5, 1)) &&
          !reaches<Side::computer>(cell_of(6, 1)) && !reaches<Side::computer>(cell_of(7, 1)))
        out[n++] = Move{cell_of(5, 1), cell_of(7, 1), CoachMoveKind::castle_king_side, 0};
      // Queen's side for White: d1, c1 and b1 must be empty, but only c1, d1 and e1 are checked
      // for being reached.
      if ((rights & white_qs) && b(1, 5) == piece::user_king && b(1, 4) == piece::empty && b(1, 3) == piece::empty &&
          b(1, 2) == piece::empty && b(1, 1) == piece::user_rook && !reaches<Side::computer>(cell_of(3, 1)) &&
          !reaches<Side::computer>(cell_of(4, 1)) && !reaches<Side::computer>(cell_of(5, 1)))
        out[n++] = Move{cell_of(5, 1), cell_of(3, 1), CoachMoveKind::castle_queen_side, 0};
      if (passant != 0) add_passant(out, n);
    } else {
      if (CapturesOnly) return n;
      // The computer's castling: a king's-side square the user can reach
      // forbids both; a king's side that is only blocked leaves the other.
      if (b(8, 5) != piece::comp_king || !(rights & (black_ks | black_qs))) return n;
      // The king's-side squares are tested first. If any is reached, the function returns before
      // the queen's side is considered too.
      if (rights & black_ks) {
        if (reaches<Side::user>(cell_of(5, 8)) || reaches<Side::user>(cell_of(6, 8)) ||
            reaches<Side::user>(cell_of(7, 8)))
          return n;
        // When the king's side is open, only that castling move is added and the function returns.
        // Black's queen's side is tried only when the king's side was blocked or its right is
        // gone.
        if (b(8, 6) == piece::empty && b(8, 7) == piece::empty && b(8, 8) == piece::comp_rook) {
          out[n++] = Move{cell_of(5, 8), cell_of(7, 8), CoachMoveKind::castle_king_side, 0};
          return n;
        }
      }
      if ((rights & black_qs) && !reaches<Side::user>(cell_of(3, 8)) && !reaches<Side::user>(cell_of(4, 8)) &&
          !reaches<Side::user>(cell_of(5, 8)) && b(8, 4) == piece::empty && b(8, 3) == piece::empty &&
          b(8, 2) == piece::empty && b(8, 1) == piece::comp_rook)
        out[n++] = Move{cell_of(5, 8), cell_of(3, 8), CoachMoveKind::castle_queen_side, 0};
    }
    return n;
  }

  // Adds the captures onto row 6 in the en passant column, made by a White pawn on row 5 in the
  // column either side of it. The Black pawn to be taken must still stand on row 5.
  void add_passant(Move* out, int& n) const {
    for (const int dc : {-1, 1}) {
      const int c = passant + dc;
      if (c >= 1 && c <= 8 && b(5, c) == piece::user_pawn && b(6, passant) == piece::empty &&
          b(5, passant) == piece::comp_pawn)
        out[n++] = Move{static_cast<std::uint8_t>(cell_of(c, 5)), static_cast<std::uint8_t>(cell_of(passant, 6)),
                        CoachMoveKind::en_passant, 0};
    }
  }

  // Kings and non-pieces are worth 0, which leaves king captures at the bottom of the capture
  // order.
  static int value_of(Code code) {
    const int slot = slot_of(code);
    return slot == 0 ? 0 : worth[slot <= 6 ? slot : slot - 6];
  }

  bool is_capture(const Move& m) const {
    // An en passant target is empty, so its kind is also checked.
    return b.cells[m.to] != piece::empty || m.kind == CoachMoveKind::en_passant;
  }
  // Reads the piece on the from-square, so this must be called before make moves it.
  bool is_promotion(const Move& m) const {
    const Code code = b.cells[m.from];
    return (code == piece::user_pawn && row_of(m.to) == 8) || (code == piece::comp_pawn && row_of(m.to) == 1);
  }

  // Sort keys in tiers. The table move gets 2^30. Captures and promotions get 2^20 plus victim ×
  // 16, plus 8000 for promotions, minus attacker / 10. Killers get 2^19 + 1 and 2^19. Everything
  // else gets its history score, which is capped at 2^18. Pawn takes queen scores 1048576 + 14400
  // - 10, well ahead of queen takes pawn at 1048576 + 1600 - 90.
  void order(Move* list, int n, const Move& first, int ply) {
    for (int i = 0; i < n; ++i) {
      Move& m = list[i];
      if (m == first) m.order = 1 << 30;
      else if (is_capture(m) || is_promotion(m))
        m.order = (1 << 20) + value_of(b.cells[m.to]) * 16 + (is_promotion(m) ? 8000 : 0) - value_of(b.cells[m.from]) / 10;
      else if (m == killers[ply][0]) m.order = (1 << 19) + 1;
      else if (m == killers[ply][1]) m.order = 1 << 19;
      else m.order = history[m.from][m.to];
    }
  }

  // One selection step: the best remaining move goes to slot i. A beta cut then saves sorting the
  // rest of the list.
  static void pick(Move* list, int n, int i) {
    int best = i;
    for (int j = i + 1; j < n; ++j)
      if (list[j].order > list[best].order) best = j;
    if (best != i) std::swap(list[i], list[best]);
  }

  // The line at this ply becomes m followed by the child's line. It is cut to max_line moves.
  void note_line(int ply, const Move& m) {
    pv[ply][0] = m;
    const int child = pv_length[ply + 1];
    for (int i = 0; i < child && i + 1 < max_line; ++i) pv[ply][i + 1] = pv[ply + 1][i];
    pv_length[ply] = std::min(child + 1, max_line);
  }

  // ---- The search, scores from the side to move. ----
  template <Side S>
  int quiet(int alpha, int beta, int ply) {
    ++nodes;
    pv_length[ply] = 0;
    // If the side to move can take the other king, the last move left that king attacked. This
    // node counts as the king already taken, scored as a mate that grows shorter with the ply.
    if (S == Side::user ? (black_king >= 0 && reaches<Side::user>(black_king))
                        : (white_king >= 0 && reaches<Side::computer>(white_king)))
      return mate_score - ply;
    // Stand pat: the side to move may stop taking, so the static eval, seen from that side, is a
    // floor on its score.
    const int stand = S == Side::user ? eval : -eval;
    if (stand >= beta || ply >= quiet_limit) return stand;
    if (stand > alpha) alpha = stand;
    // Tested after the stand-pat cut, so positions that cut at once never read the flag.
    if (poll_cancel()) return 0;
    Move* list = moves[ply].data();
    const int n = generate<S, true>(list);
    // An empty Move{} has from-cell 0, which no generated move has, so no table move gets the top
    // tier here.
    order(list, n, Move{}, ply);
    int best = stand;
    for (int i = 0; i < n; ++i) {
      pick(list, n, i);
      const Move m = list[i];
      // A capture that cannot lift the score to alpha even if nothing is
      // taken back is not worth playing out.
      if (!is_promotion(m) && stand + value_of(b.cells[m.to]) + 200 <= alpha && b.cells[m.to] != piece::comp_king &&
          b.cells[m.to] != piece::user_king)
        continue;
      const Undo u = make(m);
      // Only White's moves are tested for leaving its own king attacked. A Black move that does so
      // is refuted one ply later, when White can take the king.
      if (S == Side::user && white_king >= 0 && reaches<Side::computer>(white_king)) {
        unmake(m, u);
        continue;
      }
      const int score = -quiet<S == Side::user ? Side::computer : Side::user>(-beta, -alpha, ply + 1);
      unmake(m, u);
      // The partial score is thrown away; the stopped flag passes up to deepen.
      if (stopped) return 0;
      if (score > best) {
        best = score;
        if (score > alpha) {
          alpha = score;
          note_line(ply, m);
          if (score >= beta) break;
        }
      }
    }
    return best;
  }

  // Mate scores are stored as distances from this node, not from the root. mate_score - 5 seen at
  // ply 3 is stored as mate_score - 2. Read back at ply 1, from_table gives mate_score - 3.
  static int to_table(int score, int ply) {
    return score > mate_bound ? score + ply : score < -mate_bound ? score - ply : score;
  }
  static int from_table(int score, int ply) {
    return score > mate_bound ? score - ply : score < -mate_bound ? score + ply : score;
  }

  template <Side S>
  int search(int depth, int alpha, int beta, int ply, const Move* root = nullptr, int root_count = 0) {
    ++nodes;
    pv_length[ply] = 0;
    // White never leaves its king attacked, so only a root with Black to
    // move can find it so.
    if (S == Side::user ? (black_king >= 0 && reaches<Side::user>(black_king))
                        : (ply == 0 && white_king >= 0 && reaches<Side::computer>(white_king)))
      return mate_score - ply;
    // Out of depth or out of line room, the position is handed to the capture search.
    if (depth <= 0 || ply >= max_line - 1) return quiet<S>(alpha, beta, ply);
    if (poll_cancel()) return 0;

    // One slot per key, chosen by its low bits. A full-key compare tells a hit from another
    // position that shares the slot.
    Entry& entry = table[key & ((std::size_t{1} << table_bits) - 1)];
    Move first{};
    // The stored move is tried first even when its depth is too shallow to use its score.
    if (entry.key == key && entry.bound != Bound::none) {
      first = Move{entry.from, entry.to, entry.kind, 0};
      // Never cut at the root, so the root always searches its moves and fills pv[0] and the
      // report's line.
      if (ply > 0 && entry.depth >= depth) {
        const int s = from_table(entry.score, ply);
        if (entry.bound == Bound::exact || (entry.bound == Bound::lower && s >= beta) ||
            (entry.bound == Bound::upper && s <= alpha))
          return s;
      }
    }

    Move* list = moves[ply].data();
    int n = 0;
    if (root) {
      for (int i = 0; i < root_count; ++i) list[n++] = root[i];
    } else {
      n = generate<S>(list);
    }
    order(list, n, first, ply);
    const int alpha_start = alpha;
    // Starts below every score a move can return, so the first move searched always becomes
    // best_move.
    int best = -mate_score - 1;
    Move best_move{};
    int legal = 0, pruned = 0;
    // One ply from the end, a quiet move cannot lift a score far below
    // alpha: it is not searched (the king in check excepted).
    const int own_king = S == Side::user ? white_king : black_king;
    // Futility needs depth 1, an alpha that is not a mate score, an eval at least 150 below alpha
    // and a king not under attack. Captures and promotions are still searched.
    const bool futile = depth == 1 && alpha > -mate_bound && alpha < mate_bound &&
                        (S == Side::user ? eval : -eval) + 150 <= alpha &&
                        !(own_king >= 0 && (S == Side::user ? reaches<Side::computer>(own_king) : reaches<Side::user>(own_king)));
    for (int i = 0; i < n; ++i) {
      pick(list, n, i);
      const Move m = list[i];
      const bool quiet_move = !is_capture(m) && !is_promotion(m);
      if (futile && quiet_move) {
        ++pruned;
        continue;
      }
      const Undo u = make(m);
      // Same legality test as in quiet: only White's moves are filtered here.
      if (S == Side::user && white_king >= 0 && reaches<Side::computer>(white_king)) {
        unmake(m, u);
        continue;
      }
      ++legal;
      // The first move gets the full window; the others must first show
      // they beat it.
      constexpr Side other = S == Side::user ? Side::computer : Side::user;
      int score;
      if (legal == 1) {
        score = -search<other>(depth - 1, -beta, -alpha, ply + 1);
      } else {
        score = -search<other>(depth - 1, -alpha - 1, -alpha, ply + 1);
        // The null-window probe beat alpha without reaching beta, so its value is only a bound.
        // The move is searched again with the full window for its true score.
        if (score > alpha && score < beta && !stopped) score = -search<other>(depth - 1, -beta, -alpha, ply + 1);
      }
      unmake(m, u);
      if (stopped) return 0;
      if (score > best) {
        best = score;
        best_move = m;
        if (score > alpha) {
          alpha = score;
          note_line(ply, m);
          if (score >= beta) {
            // Only quiet moves feed the killers and history. Captures already sort high on their
            // own.
            if (quiet_move) {
              // Keeps the two killers distinct, so a repeated cut does not push out the other
              // killer.
              if (!(killers[ply][0] == m)) {
                killers[ply][1] = killers[ply][0];
                killers[ply][0] = m;
              }
              // The history bonus is capped at 2^18, so history never reaches the killer tier of
              // 2^19.
              history[m.from][m.to] = std::min(history[m.from][m.to] + depth * depth, 1 << 18);
            }
            break;
          }
        }
      }
    }
    // No move keeps the king: that side has lost, stalemated or not.
    if (legal == 0) return pruned > 0 ? alpha : -(mate_score - ply);

    // The slot is always overwritten, whatever it held before.
    entry.key = key;
    entry.score = to_table(best, ply);
    entry.from = best_move.from;
    entry.to = best_move.to;
    entry.kind = best_move.kind;
    entry.depth = static_cast<std::int8_t>(depth);
    // A cut is a lower bound. A score above the alpha the node started with is exact. Anything
    // else is an upper bound, since no move reached alpha.
    entry.bound = best >= beta ? Bound::lower : best > alpha_start ? Bound::exact : Bound::upper;
    return best;
  }

  void reset(const std::atomic<bool>* c) {
    // Every search starts from an empty table, killers and history, so earlier positions cannot
    // affect the answer.
    std::fill(table.begin(), table.end(), Entry{});
    for (auto& k : killers) k = {};
    for (auto& h : history) h.fill(0);
    nodes = 0;
    cancel = c;
    stopped = false;
  }

  // Iterative deepening from the root: the last finished depth's answer.
  template <Side S>
  void deepen(int depth, const Move* root, int root_count, SearchReport& report) {
    int last = 0;
    for (int d = 1; d <= depth; ++d) {
      // From the fourth ply on, a narrow window around the last value first;
      // a value outside it is searched again with the full one.
      quiet_limit = std::min(d + 6, max_line - 1);
      int score;
      // Window of ±60 around the last depth's score. For example, after 35 the window is -25..95.
      // Mate scores always get the full window.
      if (d >= 4 && last > -mate_bound && last < mate_bound) {
        score = search<S>(d, last - 60, last + 60, 0, root, root_count);
        // A result on or outside the window is only a bound, so that depth is searched again with
        // the full window.
        if (!stopped && (score <= last - 60 || score >= last + 60))
          score = search<S>(d, -mate_score - 1, mate_score + 1, 0, root, root_count);
      } else {
        score = search<S>(d, -mate_score - 1, mate_score + 1, 0, root, root_count);
      }
      last = score;
      if (stopped) {
        // The report keeps the line and score of the last depth that finished.
        report.cancelled = true;
        break;
      }
      // The root score is from the side to move, so a Black root is negated to give White's view.
      report.score = S == Side::user ? score : -score;
      report.line_length = pv_length[0];
      for (int i = 0; i < pv_length[0]; ++i) report.line[static_cast<std::size_t>(i)] = to_coach(pv[0][i]);
      if (pv_length[0] > 0) report.best = report.line[0];
      // A mate found is as short as it gets once seen at this depth.
      if (score > mate_bound && mate_score - score <= d) break;
    }
    // Includes the nodes of any depth that was cancelled.
    report.nodes = nodes;
  }
};

WhiteSearch::WhiteSearch() : impl_(std::make_unique<Impl>()) {}
WhiteSearch::~WhiteSearch() = default;

SearchReport WhiteSearch::best_for_white(const CoachPosition& position, int depth, std::span<const CoachMove> allowed,
                                         const std::atomic<bool>* cancel) {
  Impl& s = *impl_;
  // Must come before load: it installs the cancel flag and clears what earlier searches left
  // behind.
  s.reset(cancel);
  s.load(position, false);
  SearchReport report;
  std::array<Move, max_moves> root{};
  int n = 0;
  // With no list given, every White move is a root candidate; otherwise only the given moves, up
  // to max_moves of them.
  if (allowed.empty()) {
    n = s.generate<Side::user>(root.data());
  } else {
    for (const CoachMove& m : allowed)
      if (n < max_moves) root[static_cast<std::size_t>(n++)] = from_coach(m);
  }
  // Keep only the moves after which the king stands unattacked.
  int kept = 0;
  // Each candidate is played, its king tested, and then taken back. Kept moves are packed to the
  // front of the list in their original order.
  for (int i = 0; i < n; ++i) {
    const Undo u = s.make(root[static_cast<std::size_t>(i)]);
    const bool safe = s.white_king < 0 || !s.reaches<Side::computer>(s.white_king);
    s.unmake(root[static_cast<std::size_t>(i)], u);
    if (safe) root[static_cast<std::size_t>(kept++)] = root[static_cast<std::size_t>(i)];
  }
  // No move keeps the king. has_move stays false and the score is a mate against White.
  if (kept == 0) {
    report.score = -mate_score;
    return report;
  }
  report.has_move = true;
  // A fallback, in case the search is cancelled before depth 1 finishes.
  report.best = to_coach(root[0]);
  s.deepen<Side::user>(depth, root.data(), kept, report);
  return report;
}

// Searches from Black's side, with no root filter: Black's moves are not tested for king safety
// here either.
SearchReport WhiteSearch::black_to_move(const CoachPosition& position, int depth, const std::atomic<bool>* cancel) {
  Impl& s = *impl_;
  s.reset(cancel);
  s.load(position, true);
  SearchReport report;
  report.has_move = true;
  s.deepen<Side::computer>(depth, nullptr, 0, report);
  // Mates counted from the White move before this position.
  if (report.score > mate_bound) report.score -= 1;
  if (report.score < -mate_bound) report.score += 1;
  return report;
}

// Reuses the searcher's board without reset, so the table and history are left as they were. Moves
// that leave White's king attacked are not removed. At most out.size() moves are written, and that
// count is returned.
int WhiteSearch::white_candidates(const CoachPosition& position, std::span<CoachMove> out) {
  Impl& s = *impl_;
  s.load(position, false);
  std::array<Move, max_moves> list{};
  const int n = s.generate<Side::user>(list.data());
  int written = 0;
  for (int i = 0; i < n && written < static_cast<int>(out.size()); ++i) out[static_cast<std::size_t>(written++)] = to_coach(list[static_cast<std::size_t>(i)]);
  return written;
}

// Applies the move to a copy, the same way make does: queen promotion, en passant, castling rook,
// rights and en passant column. No key, eval or legality is touched.
CoachPosition WhiteSearch::after(const CoachPosition& position, const CoachMove& move) {
  CoachPosition p = position;
  BoardArray& b = p.board;
  const Code moving = b(move.from_row, move.from_col);
  b(move.to_row, move.to_col) = moving;
  b(move.from_row, move.from_col) = piece::empty;
  // The mover was placed on the target above; a pawn reaching the last row is replaced by a queen
  // of its colour.
  if (moving == piece::user_pawn && move.to_row == 8) b(8, move.to_col) = piece::user_queen;
  if (moving == piece::comp_pawn && move.to_row == 1) b(1, move.to_col) = piece::comp_queen;
  const int r = move.from_row;
  switch (move.kind) {
    // The pawn taken en passant stands one row below White's target square.
    case CoachMoveKind::en_passant: b(move.to_row - 1, move.to_col) = piece::empty; break;
    case CoachMoveKind::castle_king_side: b(r, 6) = b(r, 8), b(r, 8) = piece::empty; break;
    case CoachMoveKind::castle_queen_side: b(r, 4) = b(r, 1), b(r, 1) = piece::empty; break;
    case CoachMoveKind::normal: break;
  }
  const auto touched = [&](int c, int row) {
    return (move.from_col == c && move.from_row == row) || (move.to_col == c && move.to_row == row);
  };
  if (touched(5, 1)) p.white_king_side = p.white_queen_side = false;
  if (touched(8, 1)) p.white_king_side = false;
  if (touched(1, 1)) p.white_queen_side = false;
  if (touched(5, 8)) p.black_king_side = p.black_queen_side = false;
  if (touched(8, 8)) p.black_king_side = false;
  if (touched(1, 8)) p.black_queen_side = false;
  // As in make, only a Black double step from row 7 to row 5 opens en passant; every other move
  // clears it.
  p.en_passant_col = moving == piece::comp_pawn && move.from_row == 7 && move.to_row == 5 ? move.to_col : 0;
  return p;
}

// Material only, from White's view, with no square terms: kings count 0 and Black's pieces count
// against White.
int WhiteSearch::material(const BoardArray& board) {
  int m = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      const int slot = slot_of(board(r, c));
      if (slot != 0) m += slot <= 6 ? worth[slot] : -worth[slot - 6];
    }
  return m;
}

}  // namespace zelvo::coach
