// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/pieces.h"

namespace zelvo {

const PieceInfo* find_piece(Code code) {
  for (const PieceInfo& p : piece_table)
    if (p.code == code) return &p;
  return nullptr;
}

std::string_view piece_name(Code code, const Words& words) {
  // Empty has no piece_table row, so it is checked first; a frame cell or an unknown code yields
  // an empty view.
  if (code == piece::empty) return words.text(empty_square_hover_name);
  if (const PieceInfo* p = find_piece(code)) return words.text(p->hover_name);
  return {};
}

const PieceInfo* find_piece_of_size(Code code) {
  const int size = code > 0 ? code : -code;
  // Each computer entry precedes its user twin, so the computer's is returned when both signs
  // match.
  for (const PieceInfo& p : piece_table)
    if (p.code == size || p.code == -size) return &p;
  return nullptr;
}

const PieceInfo* find_fen_letter(char letter) {
  for (const PieceInfo& p : piece_table)
    if (p.fen_letter == letter) return &p;
  return nullptr;
}

}  // namespace zelvo
