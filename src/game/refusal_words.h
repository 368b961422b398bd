// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one sentence that follows "Kural dışı hareket ettiniz." in the status
// box: why the rule refused the move (rules/refusal.h), in Turkish, squares
// in lower case ("e7"). The words are kept here together for translation.

#include <string>
#include <string_view>

#include "rules/refusal.h"

namespace zelvo {

namespace texts::refusal {
inline constexpr std::string_view game_over = "Oyun bitti: yeni oyun başlatın ya da hamleyi geri alın.";
inline constexpr std::string_view not_your_piece = "Bu taş sizin değil; siz beyaz taşlarla oynuyorsunuz.";
inline constexpr std::string_view cannot_move = "böyle hareket edemez.";
inline constexpr std::string_view castle_rights_lost = "Bu yana rok hakkınız yok: şah ya da kale daha önce oynadı.";
inline constexpr std::string_view castle_out_of_check = "Şah çekilmişken rok yapılamaz.";
inline constexpr std::string_view en_passant_too_late =
    "Geçerken alma yalnızca piyon iki kare ilerlediği hamlenin hemen ardından yapılabilir.";
}  // namespace texts::refusal

// "e4" with the suffix that follows its spoken number: "e3'te", "e6'da".
std::string square_with_locative(int index);

// The sentence for a refusal; empty for an allowed move.
std::string refusal_sentence(const Refusal& refusal);

}  // namespace zelvo
