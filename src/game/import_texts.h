// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of bringing a game in: from a PGN file, a dropped file or the
// clipboard. Turkish texts of the catalogue, shown through words.text.

#include <string_view>

#include "game/pgn_import.h"
#include "language/words.h"

namespace zelvo::import_texts {

// N_ marks each Turkish text for the catalogue. The translation is looked up only when shown,
// through words.text, as GameImports::said does.
inline constexpr std::string_view title = N_("Oyunu Al");
inline constexpr std::string_view pgn_unreadable = N_("PGN dosyası açılamadı");
inline constexpr std::string_view file_too_big = N_("dosya 32 MB'den büyük");
inline constexpr std::string_view file_not_readable = N_("dosya okunamadı");
inline constexpr std::string_view no_game_in_file = N_("Dosyada oyun bulunamadı.");
inline constexpr std::string_view setup_refused = N_("Oyunun başlangıç konumu (FEN) kabul edilmedi");
inline constexpr std::string_view first_move_refused = N_("Oyunun ilk hamlesi bile alınamadı.");
inline constexpr std::string_view clipboard_empty = N_("Panoda metin yok.");
inline constexpr std::string_view clipboard_not_game = N_("Panodaki metin bir FEN ya da PGN değil.");
inline constexpr std::string_view fen_refused = N_("FEN kabul edilmedi");
inline constexpr std::string_view unknown_file = N_("Yalnızca .zvc ve .pgn dosyaları açılabilir");
inline constexpr std::string_view stopped_before = N_("Oyun bu hamleden önceki konuma kadar alındı.");
inline constexpr std::string_view queens_only = N_("Bu oyunda piyon her zaman vezire terfi eder; başka taşa terfiler vezir olarak alındı");

// The switch has no default, so a compiler can warn when a new reason is left out. A value outside
// the enum falls through to the text after it.
constexpr std::string_view stop_reason(ImportStopReason reason) {
  switch (reason) {
    case ImportStopReason::unreadable: return N_("hamle okunamadı");
    case ImportStopReason::illegal: return N_("kural dışı hamle");
    case ImportStopReason::ambiguous: return N_("hamle birden çok taşa uyuyor");
    case ImportStopReason::refused_by_game: return N_("standart satrançta geçerli, ama bu oyunun kuralları izin vermiyor");
    case ImportStopReason::game_over: return N_("oyun bu oyunun kurallarına göre daha önce bitti");
    case ImportStopReason::history_full: return N_("oyun 500 hamle sınırına ulaştı");
  }
  // Reached only for a value that matches no case; it gives the same text as unreadable.
  return N_("hamle okunamadı");
}

}  // namespace zelvo::import_texts
