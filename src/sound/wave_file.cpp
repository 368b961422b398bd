// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/wave_file.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>

namespace zelvo {

namespace {

// The top byte is widened to unsigned before shifting by 24, so it cannot overflow a signed int;
// the bytes 0x44 0xAC 0x00 0x00 give 44100.
std::uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Same as le32 for two bytes; both fit in an int after promotion, so no widening is needed.
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t format_pcm = 1;
constexpr std::uint16_t format_float = 3;
constexpr std::uint16_t format_extensible = 0xfffe;

}  // namespace

std::optional<std::vector<char>> read_whole_file(const std::string& path) {
  // A folder or a device opens like a file here and fails only on reading,
  // with an exception from the stream library; neither may reach the game.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  try {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    // Opened at the end, so tellg gives the size; the read then starts after seeking back to zero.
    std::vector<char> bytes(static_cast<std::size_t>(file.tellg()));
    file.seekg(0);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read leaves the stream failed, so a file that shrank after it was sized gives
    // nothing rather than a partly filled buffer.
    if (!file) return std::nullopt;
    return bytes;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

int WaveData::bytes_per_frame() const {
  // Only uint8 takes one byte per sample; int32 and float32 both take four. 16-bit stereo is 2 × 2
  // = 4 bytes per frame.
  const int bytes = sample == Sample::uint8 ? 1 : sample == Sample::int16 ? 2 : 4;
  return bytes * channels;
}

double WaveData::seconds() const {
  const int frame = bytes_per_frame();
  // A WaveData with no format read (zero channels) or a zero rate gives zero length instead of
  // dividing by zero.
  if (frame == 0 || sample_rate == 0) return 0.0;
  // Frames are counted by integer division: 88200 bytes of 16-bit stereo at 22050 Hz are 22050
  // frames, one second.
  return static_cast<double>(pcm.size() / frame) / sample_rate;
}

std::optional<WaveData> read_wave(const std::string& path) {
  const std::optional<std::vector<char>> contents = read_whole_file(path);
  if (!contents) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(contents->data());
  const std::size_t file_size = contents->size();
  // At least the 12-byte RIFF header must be there: the RIFF tag, a total size that is not used,
  // and the WAVE tag.
  if (file_size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return std::nullopt;

  WaveData wave;
  bool have_format = false;
  std::size_t pos = 12;
  // Walks the chunks from just past the header while a whole 8-byte chunk header (tag and size)
  // fits; chunks of any other tag are skipped.
  while (pos + 8 <= file_size) {
    const unsigned char* chunk = bytes + pos;
    const std::uint32_t size = le32(chunk + 4);
    const std::size_t body = pos + 8;
    const std::size_t available = file_size - body;

    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Both the declared size and the bytes actually present must cover the 16 bytes of fields
      // read below.
      if (size < 16 || available < 16) return std::nullopt;
      const unsigned char* f = chunk + 8;
      std::uint16_t tag = le16(f);
      // Extensible: the real format is the start of the sub-format GUID.
      if (tag == format_extensible && size >= 26 && available >= 26) tag = le16(f + 24);
      // Offsets in the fmt body: channels at 2, rate at 4, bits per sample at 14.
      const int bits = le16(f + 14);
      wave.channels = le16(f + 2);
      wave.sample_rate = static_cast<int>(le32(f + 4));
      if (tag == format_pcm && bits == 8) wave.sample = WaveData::Sample::uint8;
      else if (tag == format_pcm && bits == 16) wave.sample = WaveData::Sample::int16;
      else if (tag == format_pcm && bits == 32) wave.sample = WaveData::Sample::int32;
      else if (tag == format_float && bits == 32) wave.sample = WaveData::Sample::float32;
      else return std::nullopt;
      // Besides keeping the counts plausible, this makes bytes_per_frame non-zero before the data
      // chunk uses it as a divisor.
      if (wave.channels < 1 || wave.channels > 8 || wave.sample_rate < 1000 || wave.sample_rate > 384000)
        return std::nullopt;
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Samples before their fmt chunk cannot be interpreted, so the file is refused.
      if (!have_format) return std::nullopt;
      // A data size past the end of the file is cut to what is there, and
      // to whole frames, as players commonly do.
      std::size_t n = std::min<std::size_t>(size, available);
      // 1001 bytes of 16-bit stereo are cut to 1000, the last whole frame.
      n -= n % static_cast<std::size_t>(wave.bytes_per_frame());
      wave.pcm.assign(contents->begin() + static_cast<std::ptrdiff_t>(body),
                      contents->begin() + static_cast<std::ptrdiff_t>(body + n));
      // The first data chunk ends the walk; chunks after it are never looked at.
      return wave;
    }
    // A chunk of size 5 at position 12 is followed by the next one at 12 + 8 + 5 + 1 = 26.
    pos = body + size + (size & 1);  // chunks are word-aligned
  }
  return std::nullopt;
}

}  // namespace zelvo
