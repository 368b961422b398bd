// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes mono 16-bit PCM wave files, the plainest format every player reads.

#include <string>
#include <vector>

namespace zelvo::soundgen {

// Samples are floats in -1..1; anything outside is clipped. Returns false if
// the file could not be written.
bool write_wav(const std::string& path, const std::vector<float>& samples, int sample_rate);

}  // namespace zelvo::soundgen
