// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of compiled catalogues on any bytes: a damaged or hostile file
// in share/locale must be refused or read without a read outside it, and a
// catalogue it takes must answer every look-up with some text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "language/words.h"
#include "scratch.h"

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto catalogue = read_catalogue(bytes);
  if (!catalogue) return 0;
  const Words words(Language::english, std::move(*catalogue));
  // A translation may hold places of any number, or none, or braces alone.
  for (const char* text : {"Sıra Sizde", "Kral!", "{1} seçildi.", "Bilgisayar {1} {2}-{3} oynadı."}) {
    if (words.text(text).empty()) fuzz::fault();  // an empty translation counts as none
    words.fill(text, {"e2", "At", "g1", "f3"});
  }
  return 0;
}
