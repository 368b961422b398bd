// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one sentence that follows "Kural dışı hareket ettiniz." in the status
// box: why the rule refused the move (rules/refusal.h), in the interface's
// language, squares in lower case ("e7"). Each sentence is one text of the
// catalogue, with the square and piece in it, so a translation is free to
// order its words.

#include <string>
#include <string_view>

#include "language/words.h"
#include "rules/refusal.h"

namespace zelvo {

namespace texts::refusal {
inline constexpr std::string_view game_over = N_("Oyun bitti: yeni oyun başlatın ya da hamleyi geri alın.");
inline constexpr std::string_view not_your_piece = N_("Bu taş sizin değil; siz beyaz taşlarla oynuyorsunuz.");
inline constexpr std::string_view castle_rights_lost = N_("Bu yana rok hakkınız yok: şah ya da kale daha önce oynadı.");
inline constexpr std::string_view castle_out_of_check = N_("Şah çekilmişken rok yapılamaz.");
inline constexpr std::string_view en_passant_too_late =
    N_("Geçerken alma yalnızca piyon iki kare ilerlediği hamlenin hemen ardından yapılabilir.");
}  // namespace texts::refusal

// "e4" with the suffix that follows its spoken number: "e3'te", "e6'da";
// in another language the square as its sentences place it ("on e3").
std::string square_with_locative(int index, const Words& words = {});

// The sentence for a refusal in `words`' language; empty for an allowed
// move. The interface's sentence needs the game's words (GameContext::words);
// without them it is the Turkish one.
std::string refusal_sentence(const Refusal& refusal, const Words& words = {});

}  // namespace zelvo
