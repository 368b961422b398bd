// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The coach's words to the player, in one place for the translation pass.

#include <string_view>

namespace zelvo::coach::texts {

inline constexpr std::string_view thinking = "İpucu hesaplanıyor...";
inline constexpr std::string_view no_move = "Yapacak hamleniz yok.";
inline constexpr std::string_view hint_prefix = "İpucu: ";
inline constexpr std::string_view reviewing = "Oyun inceleniyor...";
inline constexpr std::string_view review_cancelled = "İnceleme durduruldu.";
inline constexpr std::string_view review_done = "İnceleme bitti: ";
inline constexpr std::string_view review_nothing = "İncelenecek hamleniz yok.";
inline constexpr std::string_view good_move = "İyi hamle.";
inline constexpr std::string_view better_was = "Daha iyisi ";  // "Daha iyisi Af3 idi: ..."
inline constexpr std::string_view better_was_end = " idi: ";
inline constexpr std::string_view blunders = "büyük hata";
inline constexpr std::string_view mistakes = "hata";
inline constexpr std::string_view inaccuracies = "küçük hata";
inline constexpr std::string_view hints_used_one = "ipucu";  // "2 ipucu"
inline constexpr std::string_view hints_taken = "ipucu alındı";  // "2 ipucu alındı."

// "Atınızı oynayın.": the piece in the accusative with "your", by kind
// (1 pawn .. 6 king).
inline constexpr std::string_view your_piece[7] = {"", "Piyonunuzu", "Atınızı", "Filinizi", "Kalenizi", "Vezirinizi", "Şahınızı"};
inline constexpr std::string_view your_piece_lower[7] = {"", "piyonunuzu", "atınızı", "filinizi", "kalenizi", "vezirinizi", "şahınızı"};
// "Siyahın atını": Black's piece in the accusative.
inline constexpr std::string_view blacks_piece[7] = {"", "Siyahın piyonunu", "Siyahın atını", "Siyahın filini",
                                                     "Siyahın kalesini", "Siyahın vezirini", "Siyahın şahını"};
inline constexpr std::string_view play_it = " oynayın.";
inline constexpr std::string_view to_square = " karesine oynayın.";  // "Atınızı f3 karesine oynayın."

// The reasons, in the present (a hint) and the past (a better move the
// review shows).
inline constexpr std::string_view mates_in_now = " hamlede mat eder.";
inline constexpr std::string_view mates_in_then = " hamlede mat ederdi.";
inline constexpr std::string_view mates_now = "Mat eder.";
inline constexpr std::string_view mates_then = "Mat ederdi.";
inline constexpr std::string_view wins_now = " kazanır.";
inline constexpr std::string_view wins_then = " kazanırdı.";
inline constexpr std::string_view saves_threatened = "Tehdit altındaki ";
inline constexpr std::string_view saves_now = " kurtarır.";
inline constexpr std::string_view saves_then = " kurtarırdı.";
inline constexpr std::string_view king_safe_now = "Şahınızı güvenceye alır.";
inline constexpr std::string_view king_safe_then = "Şahınızı güvenceye alırdı.";
inline constexpr std::string_view positional_now = "Konumsal olarak en iyi hamle.";
inline constexpr std::string_view positional_then = "Konumsal olarak daha iyiydi.";

}  // namespace zelvo::coach::texts
