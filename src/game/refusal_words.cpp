// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/refusal_words.h"

#include <array>

namespace zelvo {

namespace {

std::string lower_square(int index) {
  return {static_cast<char>('a' + index_col(index) - 1), static_cast<char>('0' + index_row(index))};
}

// The suffixes follow the last vowel and consonant of the number as said:
// bir, iki, üç, dört, beş, altı, yedi, sekiz.
constexpr std::array<std::string_view, 9> locative = {"", "'de", "'de", "'te", "'te", "'te", "'da", "'de", "'de"};

// A piece, by the size of its code: as the subject owned by the player
// ("Atınız") and as the goal of "açık kalır" ("ata").
struct PieceWords {
  std::string_view yours, dative;
};
PieceWords words_for(Code code) {
  switch (code < 0 ? -code : code) {
    case piece::comp_pawn: return {"Piyonunuz", "piyona"};
    case piece::comp_knight: return {"Atınız", "ata"};
    case piece::comp_bishop: return {"Filiniz", "file"};
    case piece::comp_rook: return {"Kaleniz", "kaleye"};
    case piece::comp_queen: return {"Veziriniz", "vezire"};
    case piece::comp_king:
    case -piece::user_king: return {"Şahınız", "şaha"};
    default: return {"Taşınız", "taşa"};
  }
}

std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const auto part : parts) out += part;
  return out;
}

}  // namespace

std::string square_with_locative(int index) {
  return lower_square(index) + std::string(locative[static_cast<std::size_t>(index_row(index))]);
}

std::string refusal_sentence(const Refusal& r) {
  namespace t = texts::refusal;
  const std::string at = r.square >= 0 ? square_with_locative(r.square) : std::string();
  switch (r.rule) {
    case RefusalRule::allowed: return {};
    case RefusalRule::game_over: return std::string(t::game_over);
    case RefusalRule::no_piece: return join({at, " taşınız yok."});
    case RefusalRule::not_your_piece: return std::string(t::not_your_piece);
    case RefusalRule::own_piece_on_target: return join({at, " kendi taşınız var."});
    case RefusalRule::cannot_move_that_way: return join({words_for(r.moving).yours, " ", t::cannot_move});
    case RefusalRule::path_blocked: return join({"Yol kapalı: ", at, " bir taş var."});
    case RefusalRule::king_exposed:
      if (r.square < 0) return "Bu hamleden sonra şahınız tehdit altında kalır.";
      return join({"Bu hamleden sonra şahınız ", at, "ki ", words_for(r.piece).dative, " açık kalır."});
    case RefusalRule::castle_rights_lost: return std::string(t::castle_rights_lost);
    case RefusalRule::castle_piece_between: return join({"Rok için şahla kale arası boş olmalı: ", at, " bir taş var."});
    case RefusalRule::castle_square_attacked:
      if (index_col(r.square) == 5) return std::string(t::castle_out_of_check);
      return join({"Rok olmaz: şahın yolundaki ", lower_square(r.square), " karesi saldırı altında."});
    case RefusalRule::en_passant_too_late: return std::string(t::en_passant_too_late);
  }
  return {};
}

}  // namespace zelvo
