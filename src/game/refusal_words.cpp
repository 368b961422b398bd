// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/refusal_words.h"

#include <array>

namespace zelvo {

namespace {

std::string lower_square(int index) {
  return {static_cast<char>('a' + index_col(index) - 1), static_cast<char>('0' + index_row(index))};
}

// The suffixes follow the last vowel and consonant of the number as said:
// bir, iki, üç, dört, beş, altı, yedi, sekiz. Each is one text, so that
// another language may put its own preposition around the square.
constexpr std::array<std::string_view, 9> locative = {
    // TRANSLATORS: a square where something stands, as the refusal sentences
    // place it: "e3'te taşınız yok." ("You have no piece on e3."); the same
    // for "{1}'te" and "{1}'da", the suffix following the number as said.
    "{1}", N_("{1}'de"), N_("{1}'de"), N_("{1}'te"), N_("{1}'te"),
    N_("{1}'te"), N_("{1}'da"), N_("{1}'de"), N_("{1}'de")};

// The size of a piece code as the index of the tables below: pawn, knight,
// bishop, rook, queen, king, and 0 for anything else.
std::size_t kind_of(Code code) { return static_cast<std::size_t>(piece::kind(code)); }

// The piece that never moves like that, by kind.
constexpr std::array<std::string_view, 7> cannot_move = {
    N_("Taşınız böyle hareket edemez."),  N_("Piyonunuz böyle hareket edemez."),
    N_("Atınız böyle hareket edemez."),   N_("Filiniz böyle hareket edemez."),
    N_("Kaleniz böyle hareket edemez."),  N_("Veziriniz böyle hareket edemez."),
    N_("Şahınız böyle hareket edemez."),
};

// The piece, standing on the square {1}, that the king is left open to.
constexpr std::array<std::string_view, 7> king_open_to = {
    // TRANSLATORS: {1} is a square as placed by "{1}'de" ("on e8").
    N_("Bu hamleden sonra şahınız {1}ki taşa açık kalır."),
    N_("Bu hamleden sonra şahınız {1}ki piyona açık kalır."),
    N_("Bu hamleden sonra şahınız {1}ki ata açık kalır."),
    N_("Bu hamleden sonra şahınız {1}ki file açık kalır."),
    N_("Bu hamleden sonra şahınız {1}ki kaleye açık kalır."),
    N_("Bu hamleden sonra şahınız {1}ki vezire açık kalır."),
    N_("Bu hamleden sonra şahınız {1}ki şaha açık kalır."),
};

}  // namespace

std::string square_with_locative(int index, const Words& words) {
  return words.fill(locative[static_cast<std::size_t>(index_row(index))], {lower_square(index)});
}

std::string refusal_sentence(const Refusal& r, const Words& words) {
  namespace t = texts::refusal;
  const std::string at = r.square >= 0 ? square_with_locative(r.square, words) : std::string();
  switch (r.rule) {
    case RefusalRule::allowed: return {};
    case RefusalRule::game_over: return std::string(words.text(t::game_over));
    // TRANSLATORS: {1} is a square as placed by "{1}'de" ("on e3").
    case RefusalRule::no_piece: return words.fill("{1} taşınız yok.", {at});
    case RefusalRule::not_your_piece: return std::string(words.text(t::not_your_piece));
    // TRANSLATORS: {1} is a square as placed by "{1}'de" ("on d2").
    case RefusalRule::own_piece_on_target: return words.fill("{1} kendi taşınız var.", {at});
    case RefusalRule::cannot_move_that_way: return std::string(words.text(cannot_move[kind_of(r.moving)]));
    // TRANSLATORS: {1} is a square as placed by "{1}'de" ("on a6").
    case RefusalRule::path_blocked: return words.fill("Yol kapalı: {1} bir taş var.", {at});
    case RefusalRule::king_exposed:
      if (r.square < 0) return std::string(words.text("Bu hamleden sonra şahınız tehdit altında kalır."));
      return words.fill(king_open_to[kind_of(r.piece)], {at});
    case RefusalRule::castle_rights_lost: return std::string(words.text(t::castle_rights_lost));
    case RefusalRule::castle_piece_between:
      // TRANSLATORS: {1} is a square as placed by "{1}'de" ("on b1").
      return words.fill("Rok için şahla kale arası boş olmalı: {1} bir taş var.", {at});
    case RefusalRule::castle_square_attacked:
      if (index_col(r.square) == 5) return std::string(words.text(t::castle_out_of_check));
      // TRANSLATORS: {1} is a plain square ("f1").
      return words.fill("Rok olmaz: şahın yolundaki {1} karesi saldırı altında.", {lower_square(r.square)});
    case RefusalRule::en_passant_too_late: return std::string(words.text(t::en_passant_too_late));
  }
  return {};
}

}  // namespace zelvo
