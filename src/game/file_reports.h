// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of the message boxes that tell the player a file could not be
// written or read: one line with the file and the reason, in the
// interface's language (the titles are texts of the catalogue, translated
// where they are shown: `words.text(save_failed_title)`).

#include <string>

#include "files/file_writer.h"
#include "language/words.h"
#include "records/saved_game.h"

namespace zelvo {

inline constexpr const char* save_failed_title = N_("Kaydedilemedi");
inline constexpr const char* load_failed_title = N_("Açılamadı");
inline constexpr const char* nothing_to_load_title = N_("Kayıt yok");

// "dosya bulunamadı", "dosya yarıda kesilmiş", ...: the Turkish text, for
// words.text.
const char* read_error_reason(ReadError error);

// "“/yol/oyun.zvc” kaydedilemedi: disk dolu."
std::string save_failed_text(const Words& words, const std::string& path, FileWriteResult result);
// "“/yol/oyun.zvc” okunamadı: dosya yarıda kesilmiş."
std::string load_failed_text(const Words& words, const std::string& path, ReadError error);

}  // namespace zelvo
