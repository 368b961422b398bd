// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help window's own words, and its menu item's.

namespace zelvo::help_texts {

inline constexpr const char* menu_item = "&Yardım Konuları";
inline constexpr const char* title = "Zelvo Satranç — Yardım";
inline constexpr const char* search_label = "&Ara:";
inline constexpr const char* search_placeholder = "Yardımda aranacak sözcük";
inline constexpr const char* previous = "Ö&nceki";
inline constexpr const char* next = "&Sonraki";
inline constexpr const char* close = "&Kapat";
inline constexpr const char* contents = "İçin&dekiler";
inline constexpr const char* not_found = "Bulunamadı";
inline constexpr const char* matches = "%1 yerde geçiyor";  // %1: how many
inline constexpr const char* page_name = "Yardım sayfası";
inline constexpr const char* page_missing = "Yardım sayfası bulunamadı: %1";  // %1: the file

}  // namespace zelvo::help_texts
