// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's words: a text of the interface's language (language/words.h)
// as Qt shows it.

#include <QString>

#include <string_view>

#include "language/words.h"

namespace zelvo {

// The bytes of a text, which are UTF-8, as a QString.
inline QString qstr(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace zelvo
