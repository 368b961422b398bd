// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/file_reports.h"

namespace zelvo {

const char* read_error_reason(ReadError error) {
  switch (error) {
    case ReadError::none: return N_("hata yok");
    case ReadError::missing: return N_("dosya bulunamadı ya da açılamadı");
    case ReadError::short_file: return N_("dosya eksik, yarıda kesilmiş");
    case ReadError::bad_value: return N_("dosyada oyuna ait olmayan bir değer var");
    case ReadError::bad_count: return N_("dosyadaki hamle sayısı geçersiz");
  }
  return N_("bilinmeyen hata");
}

std::string save_failed_text(const Words& words, const std::string& path, FileWriteResult result) {
  // The reason is a text of the catalogue, or the system's own words for
  // an errno the game has none for.
  const std::string reason = file_error_reason(result.error);
  return words.fill("“{1}” kaydedilemedi: {2}.", {path, words.text(reason)});
}

std::string load_failed_text(const Words& words, const std::string& path, ReadError error) {
  return words.fill("“{1}” okunamadı: {2}.", {path, words.text(read_error_reason(error))});
}

}  // namespace zelvo
