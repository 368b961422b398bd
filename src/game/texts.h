// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's own words and sound file names. Every text the user reads or
// hears about comes from here, exactly as the game shows it.

#include <array>
#include <string_view>

namespace zelvo::texts {

// Announcements appended to the message list, by code 0..7.
inline constexpr std::array<std::string_view, 8> announcements = {
    "Zelvo Satranç Başladı.",
    "Kral!",
    "Kral Tehlikede!",
    "Kralınız Yenildi Bilgisayar Kazandı.",
    "Kural dışı hareket ettiniz.",
    "Kazandınız Düşman Kralı Yendiniz.",
    "Düşünüyor...",
    "Sıra Sizde.",
};

// The message line after each computer move: note, no full stop.
inline constexpr std::string_view turn_text = "Sıra Sizde";
inline constexpr std::string_view mate_text = "Şah-Mat Bilgisayar Kazandı.";
// The status box while the board is being rearranged by hand.
inline constexpr std::string_view setup_mode_text = "Tahta düzenleniyor";

inline constexpr std::string_view step_sound = "adim.wav";
inline constexpr std::string_view check_sound = "sah.wav";
inline constexpr std::string_view lost_sound = "bkazandi.wav";
inline constexpr std::string_view refused_sound = "cekildi.wav";
inline constexpr std::string_view won_sound = "tkazandi.wav";

inline constexpr std::string_view music_file = "1.mid";

}  // namespace zelvo::texts
