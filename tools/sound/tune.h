// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The background music, "1.mid".

#include <cstdint>
#include <vector>

namespace zelvo::soundgen {

// The complete standard MIDI file, about a minute and a half long.
std::vector<std::uint8_t> background_tune();

}  // namespace zelvo::soundgen
