// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board model: piece codes, the framed board arrays, the position
// history and the primitives every other module reads and changes
// positions with.

#include <array>
#include <cstdint>

namespace zelvo {

// A piece code is also the piece's material value. The computer plays the
// black pieces (positive codes), the user the white ones (negative codes).
// The kings differ in size on purpose: the material sum of a position with
// both kings is about 5000, so losing a king shows as a jump of thousands.
using Code = std::int16_t;

namespace piece {
inline constexpr Code empty = 0;
inline constexpr Code frame = 2;  // a cell outside the board, never a piece
inline constexpr Code comp_pawn = 10;
inline constexpr Code comp_knight = 30;
inline constexpr Code comp_bishop = 32;
inline constexpr Code comp_rook = 50;
inline constexpr Code comp_queen = 90;
inline constexpr Code comp_king = 15000;
inline constexpr Code user_pawn = -10;
inline constexpr Code user_knight = -30;
inline constexpr Code user_bishop = -32;
inline constexpr Code user_rook = -50;
inline constexpr Code user_queen = -90;
inline constexpr Code user_king = -10000;
}  // namespace piece

// What a piece is, whichever side it belongs to.
enum class PieceKind : std::uint8_t { none, pawn, knight, bishop, rook, queen, king };

namespace piece {
// The kind of a code by its size, so either king's size is a king; none for
// an empty cell, the frame and any code no piece has.
constexpr PieceKind kind(Code code) {
  switch (code < 0 ? -code : code) {
    case comp_pawn: return PieceKind::pawn;
    case comp_knight: return PieceKind::knight;
    case comp_bishop: return PieceKind::bishop;
    case comp_rook: return PieceKind::rook;
    case comp_queen: return PieceKind::queen;
    case comp_king:
    case -user_king: return PieceKind::king;
    default: return PieceKind::none;
  }
}
}  // namespace piece

// A 12 x 12 board indexed (row, column), each from -1 to 10. Rows and
// columns 1..8 are the board (row 1 the user's back rank, column 1 the
// a-file); the two-cell frame around it always holds 2, so a knight's jump
// from an edge square lands on a frame cell and generation needs no bounds
// test. Calls pass squares as (column, row); the array is read (row, column).
struct BoardArray {
  std::array<Code, 144> cells{};

  Code& operator()(int row, int col) { return cells[(row + 1) * 12 + (col + 1)]; }
  Code operator()(int row, int col) const { return cells[(row + 1) * 12 + (col + 1)]; }
  friend bool operator==(const BoardArray&, const BoardArray&) = default;
};

inline constexpr int max_ply = 500;  // the history holds plies 0..500

// Where the two kings stood when last located. Doubles, because the
// evaluation measures distances from them; 0 before the first scan.
struct KingSquares {
  double user_col = 0, user_row = 0;
  double comp_col = 0, comp_row = 0;
};

// The values of game_state. The numbers are those the saved games hold.
enum GameState : std::int16_t {
  state_new_game = 0,  // before the computer's first turn
  // The computer's first four turns (ply counter 1, 3, 5, 7), whatever the pieces.
  state_opening_turn1 = 1,
  state_opening_turn2 = 2,
  state_opening_turn3 = 3,
  state_opening_turn4 = 4,
  state_middle_game = 5,       // each side 6 pieces or more, 16 or more together
  state_thin_middle_game = 6,  // each side 6 pieces or more, 15 or fewer together
  state_end_game = 7,          // a side down to 5 pieces or fewer
  // The two that end the game in the computer's favour: the user has no safe
  // move left; and an end no play sets, read from older saved games.
  state_user_mated = 9,
  state_computer_won = 10,
};

// The state of the board and rules: one instance per game object.
//   main_board     the live position, the one on the screen
//   work_board     scratch for trial moves and the search; every user copies
//                  main_board (or a stored position) into it first
//   target_mask    1 on every square a generated move reaches, else 0; its
//                  frame holds 2, so a test for "at least 1" counts the
//                  frame as marked
//   board_history  one layer per ply; layer k is the position after k plies
//   game_state     the phase of the game, one of GameState above; saved
//                  games keep its number, and a damaged one may hold any
//   ply            the ply counter: plies played, or the ply on view
struct BoardState {
  BoardArray main_board{};
  BoardArray work_board{};
  BoardArray target_mask{};
  std::array<BoardArray, max_ply + 1> board_history{};
  std::array<char, 64> square_colour{};  // 'b' light, 'n' dark
  KingSquares kings{};
  std::array<bool, 3> user_castle{};  // [1] king's side, [2] queen's side
  std::array<bool, 3> comp_castle{};
  std::int16_t game_state = state_new_game;
  std::int16_t ply = 0;
};

// Whether a game_state ends the game in the computer's favour.
constexpr bool computer_has_won(std::int16_t game_state) {
  return game_state == state_user_mated || game_state == state_computer_won;
}
inline bool computer_has_won(const BoardState& s) { return computer_has_won(s.game_state); }

// Square index 0..63: the square images of the window, row by row from the
// top left (0 is a8, 63 is h1).
constexpr int index_row(int index) { return 8 - index / 8; }
constexpr int index_col(int index) { return index % 8 + 1; }
constexpr int square_index(int row, int col) { return (8 - row) * 8 + (col - 1); }

Code piece_at(const BoardState& s, int index);
void copy_board(BoardArray& destination, const BoardArray& source);
void move_piece(BoardArray& board, int from_col, int from_row, int to_col, int to_row);
void clear_target_mask(BoardState& s);
void init_position(BoardState& s);
void init_square_colours(BoardState& s);
void locate_kings(BoardState& s, const BoardArray& board);

// A pawn that reached its far row becomes its side's queen: a user pawn on
// row 8 turns into -90, a computer pawn on row 1 into 90. The live board gets
// this whenever it is drawn; returns how many pawns were turned.
int promote_far_row_pawns(BoardArray& board);

// Debug aid: every frame cell of the board holds 2.
bool frame_intact(const BoardArray& board);

}  // namespace zelvo
