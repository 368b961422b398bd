// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of bringing a game in: from a PGN file, a dropped file or the
// clipboard.

#include <string_view>

#include "game/pgn_import.h"

namespace zelvo::import_texts {

inline constexpr std::string_view title = "Oyunu Al";
inline constexpr std::string_view pgn_unreadable = "PGN dosyası açılamadı";
inline constexpr std::string_view file_too_big = "dosya 32 MB'den büyük";
inline constexpr std::string_view file_not_readable = "dosya okunamadı";
inline constexpr std::string_view no_game_in_file = "Dosyada oyun bulunamadı.";
inline constexpr std::string_view setup_refused = "Oyunun başlangıç konumu (FEN) kabul edilmedi";
inline constexpr std::string_view first_move_refused = "Oyunun ilk hamlesi bile alınamadı.";
inline constexpr std::string_view clipboard_empty = "Panoda metin yok.";
inline constexpr std::string_view clipboard_not_game = "Panodaki metin bir FEN ya da PGN değil.";
inline constexpr std::string_view fen_refused = "FEN kabul edilmedi";
inline constexpr std::string_view unknown_file = "Yalnızca .zvc ve .pgn dosyaları açılabilir";
inline constexpr std::string_view stopped_before = "Oyun bu hamleden önceki konuma kadar alındı.";
inline constexpr std::string_view queens_only = "Bu oyunda piyon her zaman vezire terfi eder; başka taşa terfiler vezir olarak alındı";

constexpr std::string_view stop_reason(ImportStopReason reason) {
  switch (reason) {
    case ImportStopReason::unreadable: return "hamle okunamadı";
    case ImportStopReason::illegal: return "kural dışı hamle";
    case ImportStopReason::ambiguous: return "hamle birden çok taşa uyuyor";
    case ImportStopReason::refused_by_game: return "standart satrançta geçerli, ama bu oyunun kuralları izin vermiyor";
    case ImportStopReason::game_over: return "oyun bu oyunun kurallarına göre daha önce bitti";
    case ImportStopReason::history_full: return "oyun 500 hamle sınırına ulaştı";
  }
  return "hamle okunamadı";
}

}  // namespace zelvo::import_texts
