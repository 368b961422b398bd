// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading of wave files into raw PCM, for the wave player. Plain C++.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelvo {

// The sample layout of a wave file and its PCM bytes, as stored.
struct WaveData {
  enum class Sample { uint8, int16, int32, float32 };
  Sample sample = Sample::int16;
  int sample_rate = 0;
  int channels = 0;
  std::vector<char> pcm;  // whole frames only

  int bytes_per_frame() const;
  double seconds() const;
};

// The bytes of a regular file; nothing for a missing or unreadable one.
std::optional<std::vector<char>> read_whole_file(const std::string& path);

// Accepts uncompressed RIFF/WAVE (8-, 16- and 32-bit integer PCM, 32-bit
// float, plain or extensible header). Anything else, a missing file or a
// truncated one gives nothing: the caller then simply stays silent.
std::optional<WaveData> read_wave(const std::string& path);

}  // namespace zelvo
