// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/file_reports.h"

namespace zelvo {

std::string read_error_reason(ReadError error) {
  switch (error) {
    case ReadError::none: return "hata yok";
    case ReadError::missing: return "dosya bulunamadı ya da açılamadı";
    case ReadError::short_file: return "dosya eksik, yarıda kesilmiş";
    case ReadError::bad_value: return "dosyada oyuna ait olmayan bir değer var";
    case ReadError::bad_count: return "dosyadaki hamle sayısı geçersiz";
  }
  return "bilinmeyen hata";
}

std::string save_failed_text(const std::string& path, FileWriteResult result) {
  return "“" + path + "” kaydedilemedi: " + file_error_reason(result.error) + ".";
}

std::string load_failed_text(const std::string& path, ReadError error) {
  return "“" + path + "” okunamadı: " + read_error_reason(error) + ".";
}

}  // namespace zelvo
