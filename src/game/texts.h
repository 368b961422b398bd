// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's own words and sound file names. Every text the user reads or
// hears about comes from here, exactly as the game shows it in Turkish; the
// texts are marked for the catalogue (language/words.h) and translated
// where they are shown (game/announcer.h). The file names are no texts.

#include <array>
#include <string_view>

#include "language/words.h"

namespace zelvo {

// The announcements of the message list. Their numbers are the codes the
// event log writes ("announce5"), which zelvo-cli prints and scripts read.
enum class Announcement : unsigned char {
  started,         // a new game
  check,           // the computer's move attacks the user's king
  king_in_danger,  // a move refused while the king is attacked
  computer_won,    // a move tried after the computer has won
  refused,         // a move the rules refuse
  user_won,        // the computer found no move that keeps its king
  thinking,        // the computer's search begins
  your_turn,
};
inline constexpr int announcement_code(Announcement a) { return static_cast<int>(a); }

}  // namespace zelvo

namespace zelvo::texts {

// Their words, in the order of the codes.
inline constexpr std::array<std::string_view, 8> announcements = {
    N_("Zelvo Satranç Başladı."),
    N_("Kral!"),
    N_("Kral Tehlikede!"),
    N_("Kralınız Yenildi Bilgisayar Kazandı."),
    N_("Kural dışı hareket ettiniz."),
    N_("Kazandınız Düşman Kralı Yendiniz."),
    N_("Düşünüyor..."),
    N_("Sıra Sizde."),
};
inline constexpr std::string_view words_of(Announcement a) { return announcements[static_cast<std::size_t>(a)]; }

// The message line after each computer move: note, no full stop.
inline constexpr std::string_view turn_text = N_("Sıra Sizde");
inline constexpr std::string_view mate_text = N_("Şah-Mat Bilgisayar Kazandı.");
// The status box while the board is being rearranged by hand.
inline constexpr std::string_view setup_mode_text = N_("Tahta düzenleniyor");

// The program's name, in the window's title.
inline constexpr std::string_view program_name = N_("Zelvo Satranç");

inline constexpr std::string_view step_sound = "adim.wav";
inline constexpr std::string_view check_sound = "sah.wav";
inline constexpr std::string_view lost_sound = "bkazandi.wav";
inline constexpr std::string_view refused_sound = "cekildi.wav";
inline constexpr std::string_view won_sound = "tkazandi.wav";

inline constexpr std::string_view music_file = "1.mid";

}  // namespace zelvo::texts
