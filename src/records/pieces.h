// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one table of the twelve piece codes (rules/board.h) with everything
// the program writes, shows or says for each: the names the player reads,
// the FEN letter, the picture holder and drag icon of the board, and the
// name a screen reader says. Whoever needs one of these looks the code up
// here instead of switching on the codes.
//
// The names are the Turkish texts of the catalogue (language/words.h):
// whoever shows one translates it, `words.text(p->spoken_name)`, or asks
// piece_name below.

#include <array>
#include <string_view>

#include "language/words.h"

#include "rules/board.h"
#include "rules/movegen.h"

namespace zelvo {

struct PieceInfo {
  Code code;
  Side side;                 // the user plays White, the computer Black
  const char* hover_name;    // under the pointer, with Ş: "Beyaz Şah"
  const char* list_name;     // in the message list, plain ASCII: "Beyaz Sah"
  char fen_letter;           // the user's pieces in capitals: 'K', 'k'
  int holder;                // the picture holder 1..12 of the current piece set
  int drag_icon;             // in the side's set of drag icons: pawn 0, bishop 1,
                             // knight 2, rook 3, queen 4, king 5
  const char* spoken_name;   // as a screen reader says it: "Şah"
  const char* spoken_taken;  // as the object of "aldı": "şahı" ("the king")
};

// In the order of the picture holders.
inline constexpr std::array<PieceInfo, 12> piece_table = {{
    {piece::comp_pawn, Side::computer, N_("Siyah Piyon"), N_("Siyah Piyon"), 'p', 1, 0, N_("Piyon"), N_("piyonu")},
    {piece::user_pawn, Side::user, N_("Beyaz Piyon"), N_("Beyaz Piyon"), 'P', 2, 0, N_("Piyon"), N_("piyonu")},
    {piece::comp_bishop, Side::computer, N_("Siyah Fil"), N_("Siyah Fil"), 'b', 3, 1, N_("Fil"), N_("fili")},
    {piece::user_bishop, Side::user, N_("Beyaz Fil"), N_("Beyaz Fil"), 'B', 4, 1, N_("Fil"), N_("fili")},
    {piece::comp_knight, Side::computer, N_("Siyah At"), N_("Siyah At"), 'n', 5, 2, N_("At"), N_("atı")},
    {piece::user_knight, Side::user, N_("Beyaz At"), N_("Beyaz At"), 'N', 6, 2, N_("At"), N_("atı")},
    {piece::comp_rook, Side::computer, N_("Siyah Kale"), N_("Siyah Kale"), 'r', 7, 3, N_("Kale"), N_("kaleyi")},
    {piece::user_rook, Side::user, N_("Beyaz Kale"), N_("Beyaz Kale"), 'R', 8, 3, N_("Kale"), N_("kaleyi")},
    {piece::comp_queen, Side::computer, N_("Siyah Vezir"), N_("Siyah Vezir"), 'q', 9, 4, N_("Vezir"), N_("veziri")},
    {piece::user_queen, Side::user, N_("Beyaz Vezir"), N_("Beyaz Vezir"), 'Q', 10, 4, N_("Vezir"), N_("veziri")},
    {piece::comp_king, Side::computer, N_("Siyah Şah"), N_("Siyah Sah"), 'k', 11, 5, N_("Şah"), N_("şahı")},
    {piece::user_king, Side::user, N_("Beyaz Şah"), N_("Beyaz Sah"), 'K', 12, 5, N_("Şah"), N_("şahı")},
}};

// What an empty square shows under the pointer and while dragged (the
// arrow of the user's set of drag icons).
inline constexpr const char* empty_square_hover_name = N_("Boş Kare");
inline constexpr int empty_square_drag_icon = 6;

// The name a player reads or hears for what stands on a square, in the
// language of `words`: "Beyaz Piyon" ("White Pawn"), "Boş Kare" ("Empty
// square") for an empty square; empty for a frame cell or any other number.
std::string_view piece_name(Code code, const Words& words);

// The entry of a piece code; nullptr for an empty square, a frame cell and
// any other number.
const PieceInfo* find_piece(Code code);

// The entry of a piece of either side whose code has the size of `code`
// (the computer's where both sides have it). A board read from a file may
// hold a king's size with the other sign, 10000 or -15000; the records
// have always named that a king, and FEN writes it in the case of its sign.
const PieceInfo* find_piece_of_size(Code code);

// The entry of a FEN letter; nullptr for any other character.
const PieceInfo* find_fen_letter(char letter);

}  // namespace zelvo
