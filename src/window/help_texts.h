// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help window's own words, and its menu item's: Turkish, marked for
// the catalogue and translated where they are shown (Words::text).

#include "language/words.h"

namespace zelvo::help_texts {

inline constexpr const char* menu_item = N_("&Yardım Konuları");
inline constexpr const char* title = N_("Zelvo Satranç — Yardım");
inline constexpr const char* search_label = N_("&Ara:");
inline constexpr const char* search_placeholder = N_("Yardımda aranacak sözcük");
inline constexpr const char* previous = N_("Ö&nceki");
inline constexpr const char* next = N_("&Sonraki");
inline constexpr const char* close = N_("&Kapat");
inline constexpr const char* contents = N_("İçin&dekiler");
inline constexpr const char* not_found = N_("Bulunamadı");
inline constexpr const char* matches = N_("{1} yerde geçiyor");  // {1}: how many
inline constexpr const char* page_name = N_("Yardım sayfası");
inline constexpr const char* page_missing = N_("Yardım sayfası bulunamadı: {1}");  // {1}: the file

}  // namespace zelvo::help_texts
