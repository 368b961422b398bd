// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the board window shows or keeps, as plain data. The window is
// only a view of this struct: it draws what stands here and reports its
// events to the Game object, which alone changes it. Controls that the
// player never sees (the move list's working fields, the clock labels, the
// picture holders) are here too, because the game keeps state in them.
//
// Units: positions inside the board picture (square images, move markers)
// are twips, 15 to a pixel, relative to the inside of Picture50; the ruler
// labels are pixels relative to the window's client area; the window's own
// left and top are twips of the outer window on the screen.

#include <array>
#include <string>
#include <vector>

#include "records/move_sheet.h"

namespace zelvo {

// The pointer shown while a square image is dragged: one of the light
// figures ico(0..5) of the user, the arrow ico(6) for an empty square, or
// one of the black figures iconn(0..5) of the computer. Index order: pawn,
// bishop, knight, rook, queen, king.
struct DragIcon {
  enum Set { none, ico, iconn };
  Set set = none;
  int index = 0;
  friend bool operator==(const DragIcon&, const DragIcon&) = default;
};

// Holder numbers a square image takes its picture from: Picture1..Picture12
// hold the pieces of the current set (the holders of records/pieces.h);
// Picture25 and Picture26 stand for an empty light and an empty dark square
// and hold no picture, so an empty square shows the board through it.
inline constexpr int holder_none = 0;  // before the first drawing
inline constexpr int holder_empty_light = 25;
inline constexpr int holder_empty_dark = 26;

// One of the 64 square images c(0)..c(63), numbered by square index (0 is
// a8, 63 is h1). It takes the size of its picture and is never stretched.
struct SquareImage {
  int holder = holder_none;
  DragIcon drag_icon{};
  bool mouse_icon_arrow = false;  // set to ico(6) by a drop on it
  int left = 0;                   // twips inside Picture50
  int top = 0;
  bool enabled = false;
};

// A move marker: ImgYen/ImgYenD on the user's last drop, KareKaynak/
// KareHedef on the computer's last move. A marker stands on the top-left
// corner of a square image, so both the square and its twips are kept.
struct Marker {
  bool visible = false;
  int square = 0;
  int left = 0;  // twips inside Picture50
  int top = 0;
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

struct WindowData {
  std::string caption;  // the window's title

  // Visible captions.
  std::string txt_anoun;          // the status box: what happened last
  StatusKind status_kind = StatusKind::normal;
  std::string lbl_playno = "0";   // ply counter
  // Captions of never-visible controls.
  std::string lbl_time_comp;      // computer's thinking time, whole seconds
  std::string lbl_time_user;
  std::string Label1;             // the last drop, e.g. "E2-E4"
  std::string Tismi = "Tasismi";  // hover name; start-up clears the design text
  std::string Saat = "00:00";     // clock
  std::string HarSay;             // the move list's working fields
  std::string Text1, Text2, Text3;

  // The message and move list List1; selected is -1 when nothing is.
  std::vector<std::string> List1;
  int list1_selected = -1;

  ScrollBar scr_history{};
  ProgressBar progress{};
  bool timer1_enabled = true;    // move list, 1000 ms
  bool tmr_saat_enabled = true;  // clock, 1000 ms

  Marker ImgYen{}, ImgYenD{}, KareKaynak{}, KareHedef{};

  // Menu check marks. dificulty0 is "Çok Kolay".
  bool dificulty0 = false, dificulty1 = false, dificulty2 = false;
  bool MCetvel = false;
  bool setup_board = false;  // set-up mode is on while this is checked
  bool Muson = false, Musoff = false;
  bool Seson = false, Sesoff = false;  // "Ses": the sound effects

  // The ruler: Label5 letters above, Label6 below, Label7 numbers on the
  // left, Label4 on the right; index 0 holds "A" or "1".
  bool ruler_visible = false;
  std::array<RulerLabel, 8> Label5{}, Label6{}, Label7{}, Label4{};

  // The outer window's top-left corner on the screen, twips.
  float window_left = 0;
  float window_top = 0;

  // Bitmap numbers: the board picture Picture50 (101..107) and the window's
  // background (201..204); 0 while none is set.
  int picture50_bitmap = 0;
  int background_bitmap = 0;

  // Picture1..Picture12 (index 1..12; 0 unused): which tas1 picture of the
  // piece store each holder shows, -1 none.
  std::array<int, 13> picture_holder{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  std::array<SquareImage, 64> c{};

  // The About box Form2 is open and the board window takes no input.
  bool about_open = false;
  bool board_enabled = true;

  // The move list panel beside the board ("Hamle Listesi"); its data is
  // kept up to date only while it is shown.
  bool move_list_on = false;
  MoveSheet move_sheet{};

  // The layout dialog Form3: open or not, and its four text boxes
  // (index 1..4 for Text1..Text4; 0 unused).
  bool form3_open = false;
  std::array<std::string, 5> form3_text{};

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
};

}  // namespace zelvo
