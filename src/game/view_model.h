// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the board window shows, as plain data: the game's view model.
// The window draws what stands here and reports the player's input to the
// Game, which alone changes it; outside the game it is read only. A few
// fields no control shows (the move list's working fields, the user's time)
// are kept because the game's own logic and its tests read them.
//
// Units: positions on the board (square images, move markers) are twips,
// 15 to a pixel, from the inside corner of the board box; the ruler labels
// are pixels of the window's client area; the window's own left and top are
// twips of the outer window on the screen.

#include <array>
#include <string>
#include <vector>

#include "game/coach_view.h"
#include "records/move_sheet.h"

namespace zelvo {

// The pointer shown while a square image is dragged: one of the user's
// light figures (0..5) or the arrow (6) for an empty square, or one of the
// computer's dark figures (0..5). Index order: pawn, bishop, knight, rook,
// queen, king.
struct DragIcon {
  enum Set { none, user_piece, computer_piece };
  Set set = none;
  int index = 0;
  friend bool operator==(const DragIcon&, const DragIcon&) = default;
};

// The picture a square image shows: 1..12 are the piece pictures of the
// current set (the holders of records/pieces.h); the two empty-square
// numbers show no picture, so the board shows through.
inline constexpr int picture_none = 0;  // before the first drawing
inline constexpr int picture_empty_light = 25;
inline constexpr int picture_empty_dark = 26;

// One of the 64 square images, numbered by square index (0 is a8, 63 is
// h1). It takes the size of its picture and is never stretched.
struct SquareImage {
  int picture = picture_none;
  DragIcon drag_icon{};
  bool dropped_on = false;  // a drop landed here; its pointer is the arrow
  int left = 0;             // twips inside the board box
  int top = 0;
  bool enabled = false;
};

// A frame of the last moves: the user's drop (from and to) or the
// computer's move (from and to). A marker stands on the top-left corner of
// a square image, so both the square and its twips are kept.
struct Marker {
  bool visible = false;
  int square = 0;
  int left = 0;  // twips inside the board box
  int top = 0;
};

// What a square shows of where the piece in hand may go: nothing, a dot
// (a move to an empty square) or a ring (a capture).
enum class TargetMark : unsigned char { none, move, capture };

struct ShownComputerMove {
  int from = -1, to = -1;  // square indexes
  unsigned serial = 0;
};

struct ScrollBar {
  int min = 0;
  int max = 0;
  int value = 0;
};

struct ProgressBar {
  int max = 100;
  int value = 0;
};

// A ruler label: its caption and its place in client pixels.
struct RulerLabel {
  std::string caption;
  int left = 0;
  int top = 0;
};

// How the status box stands out: an ordinary line, a check, the end of the
// game, or a move the game would not play.
enum class StatusKind { normal, check, end, refused };

struct ViewModel {
  std::string title;  // the window's title

  std::string status_text;  // the status box: what happened last
  StatusKind status_kind = StatusKind::normal;
  // Why the last move was refused, shown after status_text until the box
  // says something else.
  std::string refusal_reason;
  // The plies played in the game on view: the computer's empty answer to
  // the user's win is no ply played.
  int ply_counter = 0;
  // The computer's thinking in this game as measured, milliseconds; the
  // move list shows it.
  double computer_thinking_ms = 0;
  // Not shown: the last drop ("E2-E4"). The name of the piece under the
  // pointer (the start-up clears the text it is born with).
  std::string last_drop;
  std::string hover_text = "Tasismi";
  std::string clock_text = "00:00";  // the move list panel shows it

  // The message list (announcements and moves); -1 when nothing is selected.
  std::vector<std::string> messages;
  int selected_message = -1;

  // The computer's last move put on the board, for the window to glide its
  // piece: a new serial number each time.
  ShownComputerMove computer_move{};

  ScrollBar history_bar{};
  ProgressBar progress{};
  bool move_list_timer_on = true;  // the move list's tick, once a second
  bool clock_running = true;       // the clock's tick, once a second

  Marker user_from_marker{}, user_to_marker{}, computer_from_marker{}, computer_to_marker{};

  // Menu check marks.
  bool very_easy_checked = false, easy_checked = false, hard_checked = false;
  bool ruler_checked = false;
  bool setup_mode = false;  // set-up mode is on while this is checked
  bool music_on_checked = false, music_off_checked = false;
  bool sound_on_checked = false, sound_off_checked = false;  // "Ses": the sound effects

  // The ruler: letters above and below, numbers left and right; index 0
  // holds "A" or "1".
  bool ruler_visible = false;
  std::array<RulerLabel, 8> ruler_top{}, ruler_bottom{}, ruler_left{}, ruler_right{};

  // The outer window's top-left corner on the screen, twips.
  float window_left = 0;
  float window_top = 0;

  // Bitmap numbers: the board (101..107) and the window's background
  // (201..204); 0 while none is set.
  int board_bitmap = 0;
  int background_bitmap = 0;

  // For the piece pictures 1..12 (0 unused): which picture of the piece
  // store each shows, -1 none.
  std::array<int, 13> piece_pictures{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  std::array<SquareImage, 64> squares{};

  // The About box is open and the board window takes no input.
  bool about_open = false;
  bool board_enabled = true;

  // The move list panel beside the board ("Hamle Listesi"); its data is
  // kept up to date only while it is shown.
  bool move_list_on = false;
  MoveSheet move_sheet{};

  // "Pencere Boyutu": the window's size in percent of the normal one (100,
  // 150, 200), 0 for a freely sized window. "Hamleleri Kaydır": the
  // computer's piece moves across the board instead of jumping.
  int window_scale = 100;
  bool glide_on = true;

  // The layout dialog: open or not, and its four text boxes (index 1..4:
  // row step, column step, top, left; 0 unused).
  bool layout_dialog_open = false;
  std::array<std::string, 5> layout_texts{};

  // Moving without a drag (game/move_picking.h). The cursor square the
  // keys move and the square picked as a move's source (-1 none) are drawn
  // on the board and reported to screen readers, so they live here rather
  // than in the widget. typed_move is the text typed so far, shown in the
  // message line until Enter or Escape. spoken is the last sentence for
  // screen readers about what a move did; spoken_serial grows with every
  // new sentence, so that the same words twice are still said twice.
  int cursor = 52;  // e2
  int selected = -1;
  std::string typed_move;
  std::string typed_note;  // why the last typed move was refused, until the next key
  std::string spoken;
  unsigned spoken_serial = 0;

  // Drawn over the board (game/board_hints.h): where the piece pressed on
  // or picked may go, the square of the user's king while it is in check
  // (-1 none), and whether the cursor square shows, which it does only
  // while the keyboard is in use.
  std::array<TargetMark, 64> target_marks{};
  int check_square = -1;
  bool cursor_shown = false;
  bool legal_targets_checked = true;  // "Olası Hamleleri Göster"
  // The coach's hint and review (game/coach_view.h).
  CoachView coach{};
};

}  // namespace zelvo
