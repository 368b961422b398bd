// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The coach's words to the player, in one place, as texts of the catalogue
// (language/words.h): whole sentences with places ({1}) for the moves,
// squares and counts, one sentence per piece where the piece is a word of
// it, so that a translation is free to order its words.

#include <string_view>

#include "language/words.h"

namespace zelvo::coach::texts {

inline constexpr std::string_view thinking = N_("İpucu hesaplanıyor...");
inline constexpr std::string_view no_move = N_("Yapacak hamleniz yok.");
inline constexpr std::string_view reviewing = N_("Oyun inceleniyor...");
inline constexpr std::string_view review_cancelled = N_("İnceleme durduruldu.");
inline constexpr std::string_view review_nothing = N_("İncelenecek hamleniz yok.");

// TRANSLATORS: the hint's last step: {1} the move ("Nf3"), {2} why, one of
// the reasons below ("Wins Black's knight.").
inline constexpr std::string_view hint = N_("İpucu: {1}. {2}");
// TRANSLATORS: the review's summary: {1} blunders, {2} mistakes, {3}
// inaccuracies, each a count.
inline constexpr std::string_view review_done = N_("İnceleme bitti: {1} büyük hata, {2} hata, {3} küçük hata.");
// TRANSLATORS: a reviewed move the coach finds no fault with: {1} the move ("e4").
inline constexpr std::string_view good_move = N_("{1}: İyi hamle.");
// TRANSLATORS: a reviewed move: {1} the move played, {2} its mark ("?!"),
// {3} the better move, {4} why it was better ("It would have mated.").
inline constexpr std::string_view better_move = N_("{1}{2}. Daha iyisi {3} idi: {4}");
// TRANSLATORS: the note of the PGN export: {1} the better move, {2} why.
inline constexpr std::string_view better_was = N_("Daha iyisi {1} idi: {2}");
// TRANSLATORS: the hints taken before a move, in its cell of the move
// list: {1} a count.
inline constexpr std::string_view hints_used = N_("({1} ipucu)");
// TRANSLATORS: the note of the PGN export: {1} hints were taken before the move.
inline constexpr std::string_view hints_taken = N_("{1} ipucu alındı.");

// The hint's first step, by the kind of the piece to move (1 pawn .. 6 king).
inline constexpr std::string_view play_piece[7] = {
    "", N_("Piyonunuzu oynayın."), N_("Atınızı oynayın."), N_("Filinizi oynayın."), N_("Kalenizi oynayın."),
    N_("Vezirinizi oynayın."), N_("Şahınızı oynayın.")};
// The second step: the piece and its target square, {1} ("f3").
inline constexpr std::string_view play_piece_to[7] = {"",
                                                      N_("Piyonunuzu {1} karesine oynayın."),
                                                      N_("Atınızı {1} karesine oynayın."),
                                                      N_("Filinizi {1} karesine oynayın."),
                                                      N_("Kalenizi {1} karesine oynayın."),
                                                      N_("Vezirinizi {1} karesine oynayın."),
                                                      N_("Şahınızı {1} karesine oynayın.")};

// The reasons, in the present (a hint) and the past (a better move the
// review shows).
inline constexpr std::string_view mates_now = N_("Mat eder.");
inline constexpr std::string_view mates_then = N_("Mat ederdi.");
// TRANSLATORS: {1} is a number of moves, 2 or more.
inline constexpr std::string_view mates_in_now = N_("{1} hamlede mat eder.");
// TRANSLATORS: {1} is a number of moves, 2 or more.
inline constexpr std::string_view mates_in_then = N_("{1} hamlede mat ederdi.");
// Black's piece won, by kind.
inline constexpr std::string_view wins_now[7] = {
    "", N_("Siyahın piyonunu kazanır."), N_("Siyahın atını kazanır."), N_("Siyahın filini kazanır."),
    N_("Siyahın kalesini kazanır."), N_("Siyahın vezirini kazanır."), N_("Siyahın şahını kazanır.")};
inline constexpr std::string_view wins_then[7] = {
    "", N_("Siyahın piyonunu kazanırdı."), N_("Siyahın atını kazanırdı."), N_("Siyahın filini kazanırdı."),
    N_("Siyahın kalesini kazanırdı."), N_("Siyahın vezirini kazanırdı."), N_("Siyahın şahını kazanırdı.")};
// The user's threatened piece saved, by kind.
inline constexpr std::string_view saves_now[7] = {"",
                                                  N_("Tehdit altındaki piyonunuzu kurtarır."),
                                                  N_("Tehdit altındaki atınızı kurtarır."),
                                                  N_("Tehdit altındaki filinizi kurtarır."),
                                                  N_("Tehdit altındaki kalenizi kurtarır."),
                                                  N_("Tehdit altındaki vezirinizi kurtarır."),
                                                  N_("Tehdit altındaki şahınızı kurtarır.")};
inline constexpr std::string_view saves_then[7] = {"",
                                                   N_("Tehdit altındaki piyonunuzu kurtarırdı."),
                                                   N_("Tehdit altındaki atınızı kurtarırdı."),
                                                   N_("Tehdit altındaki filinizi kurtarırdı."),
                                                   N_("Tehdit altındaki kalenizi kurtarırdı."),
                                                   N_("Tehdit altındaki vezirinizi kurtarırdı."),
                                                   N_("Tehdit altındaki şahınızı kurtarırdı.")};
inline constexpr std::string_view king_safe_now = N_("Şahınızı güvenceye alır.");
inline constexpr std::string_view king_safe_then = N_("Şahınızı güvenceye alırdı.");
inline constexpr std::string_view positional_now = N_("Konumsal olarak en iyi hamle.");
inline constexpr std::string_view positional_then = N_("Konumsal olarak daha iyiydi.");

}  // namespace zelvo::coach::texts
