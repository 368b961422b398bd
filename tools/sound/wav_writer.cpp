// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace zelvo::soundgen {

namespace {

// RIFF is little-endian whatever the host is.
void put_u16(std::vector<char>& out, std::uint16_t v) {
  // The low byte comes first.
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void put_u32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void put_tag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool write_wav(const std::string& path, const std::vector<float>& samples, int sample_rate) {
  // Mono 16-bit means 2 bytes per sample; the size is held in 32 bits.
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> out;
  // 44 is the size of the RIFF, fmt and data headers together.
  out.reserve(44 + data_bytes);

  put_tag(out, "RIFF");
  // The RIFF size leaves out its own 8-byte tag and size field: 4 for WAVE, 24 for fmt and 8 for
  // the data header make 36.
  put_u32(out, 36 + data_bytes);
  put_tag(out, "WAVE");

  put_tag(out, "fmt ");
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, 1);  // mono
  put_u32(out, static_cast<std::uint32_t>(sample_rate));
  // For example, at 44100 Hz this is 88200 bytes per second.
  put_u32(out, static_cast<std::uint32_t>(sample_rate) * 2);  // bytes per second
  put_u16(out, 2);                                            // bytes per frame
  put_u16(out, 16);                                           // bits per sample

  put_tag(out, "data");
  put_u32(out, data_bytes);
  for (float s : samples) {
    const float clipped = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 maps ±1 to ±32767. For example, 0.5 gives 16383.5, which lround turns into
    // 16384. The uint16_t cast keeps the two's-complement bits.
    const auto v = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
    put_u16(out, static_cast<std::uint16_t>(v));
  }

  // The file is built in memory and written in one call; the result is the stream's state
  // afterwards.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace zelvo::soundgen
