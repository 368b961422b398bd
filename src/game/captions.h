// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names and numbers as the game shows them, and the numbers it reads back
// from its own captions and text boxes.

#include <cstdint>
#include <optional>
#include <string>

#include "language/words.h"
#include "rules/board.h"

namespace zelvo {

std::string square_name(int index);       // 52 -> "E2"
// The pieces' names in the language of `words` (the Turkish ones without
// it): under the pointer, with Ş, "Beyaz Şah" ("White King"); in the
// message list, with a plain S, and "" for a code not of that side.
std::string hover_piece_name(Code code, const Words& words = {});
std::string list_black_name(Code code, const Words& words = {});
std::string list_white_name(Code code, const Words& words = {});
// A caption read as a number, the way the game always read its labels:
// leading blanks skipped, the longest number at the start taken, 0 if none.
double caption_number(const std::string& text);
// A number written as a caption: 12 as "12", 2.5 as "2.5".
std::string number_caption(double value);
// A text box read as a 16-bit integer (blanks around it allowed, a
// fraction rounded half to even); nullopt when it holds no such number.
std::optional<std::int16_t> text_to_int16(const std::string& text);

}  // namespace zelvo
