// SPDX-License-Identifier: GPL-3.0-or-later
// The generated sound files, read back byte by byte by a reader of their
// own (not the generator's writer nor the player's reader), so that a fault
// in either shows up here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A missing file opens as a failed stream, so both iterators are at the end and the result is
// empty; the size checks in each test catch that as missing or truncated.
Bytes read_file(const std::string& name) {
  std::ifstream in(std::string(ZELVO_RUNTIME_DIR) + "/" + name, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Builds the value from the highest byte down, so bytes 0x2C 0x01 with n = 2 give 0x012C = 300;
// b.at throws std::out_of_range if the field runs past the end.
std::uint32_t le(const Bytes& b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
  return v;
}

// Same as le but with the first byte highest, as MIDI stores numbers: 0x01 0xE0 gives 480.
std::uint32_t be(const Bytes& b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b.at(at + i);
  return v;
}

// The size check comes first so that std::equal never reads past the end of the buffer.
bool tag_at(const Bytes& b, std::size_t at, const char* tag) {
  return b.size() >= at + 4 && std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

// ---------------------------------------------------------------------------
// Wave files.

struct WaveCase {
  const char* name;
  // Inclusive range of playing time, in seconds, that the file must fall into.
  double min_seconds, max_seconds;
};

// Found by googletest through argument lookup, so failure messages name the case by its file
// instead of dumping its bytes.
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class WaveFile : public testing::TestWithParam<WaveCase> {};

TEST_P(WaveFile, IsCanonicalPcmOfSensibleLengthLevelAndWithoutClicks) {
  const WaveCase& c = GetParam();
  const Bytes b = read_file(c.name);
  ASSERT_GE(b.size(), 44u) << c.name << " missing or truncated";

  // The canonical 44-byte header: RIFF, one PCM "fmt " chunk, one "data".
  EXPECT_TRUE(tag_at(b, 0, "RIFF"));
  // The RIFF size counts everything after its own tag and size field, hence the 8.
  EXPECT_EQ(le(b, 4, 4), b.size() - 8) << "RIFF size";
  EXPECT_TRUE(tag_at(b, 8, "WAVE"));
  ASSERT_TRUE(tag_at(b, 12, "fmt "));
  // A "fmt " body of exactly 16 bytes is the plain PCM form; any other size would move the "data"
  // tag away from offset 36, so the checks below would be meaningless.
  ASSERT_EQ(le(b, 16, 4), 16u);
  EXPECT_EQ(le(b, 20, 2), 1u) << "PCM";
  const std::uint32_t channels = le(b, 22, 2);
  const std::uint32_t rate = le(b, 24, 4);
  EXPECT_TRUE(channels == 1 || channels == 2);
  EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
  EXPECT_EQ(le(b, 34, 2), 16u) << "bits per sample";
  EXPECT_EQ(le(b, 32, 2), channels * 2) << "block align";
  // For stereo at 44100 Hz this is a block align of 4 and 176400 bytes per second.
  EXPECT_EQ(le(b, 28, 4), rate * channels * 2) << "bytes per second";
  ASSERT_TRUE(tag_at(b, 36, "data"));
  const std::uint32_t data = le(b, 40, 4);
  // The data must fill the rest of the file exactly, leaving no room for trailing chunks.
  ASSERT_EQ(data, b.size() - 44);
  ASSERT_EQ(data % (channels * 2), 0u);

  // For example 17640 data bytes, mono at 22050 Hz: 17640 / 44100 = 0.4 s.
  const double seconds = static_cast<double>(data) / (rate * channels * 2);
  EXPECT_GE(seconds, c.min_seconds);
  EXPECT_LE(seconds, c.max_seconds);

  std::vector<int> samples;
  // Reads every 16-bit sample, with channels interleaved; the at + 1 bound skips a stray odd last
  // byte.
  for (std::size_t at = 44; at + 1 < b.size(); at += 2)
    samples.push_back(static_cast<std::int16_t>(le(b, at, 2)));
  int peak = 0;
  for (int s : samples) peak = std::max(peak, std::abs(s));
  const double peak_db = 20.0 * std::log10(peak / 32768.0);
  // -3 dBFS is a peak of about 23198; the one dB tolerance accepts peaks between -4 and -2 dBFS.
  EXPECT_NEAR(peak_db, -3.0, 1.0) << "peak level";

  // Faded in and out: no step at either end that would click.
  EXPECT_LT(std::abs(samples.front()), 330);
  // 330 is about 1 % of full scale; for stereo these are the first left and last right samples.
  EXPECT_LT(std::abs(samples.back()), 330);
}

INSTANTIATE_TEST_SUITE_P(Effects, WaveFile,
                         testing::Values(WaveCase{"adim.wav", 0.08, 0.2}, WaveCase{"sah.wav", 0.5, 1.2},
                                         WaveCase{"bkazandi.wav", 1.0, 2.5}, WaveCase{"cekildi.wav", 0.15, 0.4},
                                         WaveCase{"tkazandi.wav", 0.8, 1.8}),
                         [](const testing::TestParamInfo<WaveCase>& info) {
                           std::string n = info.param.name;
                           // Test names may not contain a dot, so the extension is cut: "adim.wav"
                           // becomes "adim".
                           return n.substr(0, n.find('.'));
                         });

// ---------------------------------------------------------------------------
// The music file.

struct MidiTrackInfo {
  // Absolute tick of the End of Track event.
  std::uint32_t end_tick = 0;
  std::map<std::uint32_t, std::uint32_t> tempos;  // tick -> microseconds per quarter
  int notes = 0;
  int unbalanced_notes = 0;  // note-ons without a note-off, or the reverse
  // Each channel that had a sounding note-on, listed once in the order first seen.
  std::vector<int> channels;
};

// Seven bits per byte, high bit meaning more follows: 0x81 0x00 gives 128. Advances at past the
// bytes read.
std::uint32_t var_len(const Bytes& b, std::size_t& at, std::size_t end) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    if (at >= end) throw std::runtime_error("variable length runs past the chunk");
    const std::uint8_t byte = b[at++];
    v = (v << 7) | (byte & 0x7f);
    if (!(byte & 0x80)) return v;
  }
  throw std::runtime_error("variable length longer than four bytes");
}

// Walks one MTrk body event by event (running status included); throws on
// anything malformed, and requires End of Track to be the last event.
MidiTrackInfo parse_track(const Bytes& b, std::size_t at, std::size_t end) {
  MidiTrackInfo info;
  std::uint32_t tick = 0;
  // The running status; 0 means none is in force.
  std::uint8_t status = 0;
  std::map<int, int> sounding;  // channel * 128 + key -> count
  bool ended = false;
  while (at < end) {
    if (ended) throw std::runtime_error("events after End of Track");
    // Delta times add up to the event's absolute tick.
    tick += var_len(b, at, end);
    if (at >= end) throw std::runtime_error("event missing");
    // A byte with the top bit set is a new status; otherwise it is the first data byte and stays
    // unread, reusing the previous status.
    if (b[at] & 0x80) status = b[at++];
    else if (status == 0) throw std::runtime_error("running status without a status");
    if (status == 0xff) {
      const std::uint8_t type = b.at(at++);
      const std::uint32_t len = var_len(b, at, end);
      if (at + len > end) throw std::runtime_error("meta event runs past the chunk");
      if (type == 0x51) {
        if (len != 3) throw std::runtime_error("tempo length");
        // Three big-endian bytes of microseconds per quarter; a later tempo at the same tick
        // replaces an earlier one.
        info.tempos[tick] = be(b, at, 3);
      }
      if (type == 0x2f) {
        if (len != 0) throw std::runtime_error("End of Track length");
        ended = true;
        info.end_tick = tick;
      }
      at += len;
      status = 0;  // meta events cancel running status
    } else if (status == 0xf0 || status == 0xf7) {
      at += var_len(b, at, end);
      status = 0;
    } else if (status >= 0x80 && status < 0xf0) {
      const int kind = status & 0xf0;
      const int channel = status & 0x0f;
      // Program change and channel pressure carry one data byte, all other channel events two.
      const int data_bytes = (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
      if (at + data_bytes > end) throw std::runtime_error("channel event runs past the chunk");
      for (int i = 0; i < data_bytes; ++i)
        if (b[at + i] & 0x80) throw std::runtime_error("data byte with the top bit set");
      const int key = b[at];
      const int velocity = data_bytes == 2 ? b[at + 1] : 0;
      // A note-on with velocity 0 falls through to the next branch and counts as a note-off.
      if (kind == 0x90 && velocity > 0) {
        ++sounding[channel * 128 + key];
        ++info.notes;
        if (std::find(info.channels.begin(), info.channels.end(), channel) == info.channels.end())
          info.channels.push_back(channel);
      } else if (kind == 0x80 || kind == 0x90) {
        // A count below zero is a note-off with no matching note-on.
        if (--sounding[channel * 128 + key] < 0) ++info.unbalanced_notes;
      }
      at += data_bytes;
    } else {
      throw std::runtime_error("unexpected status byte");
    }
  }
  if (!ended) throw std::runtime_error("no End of Track");
  // Counts left above zero are notes that were never closed.
  for (const auto& [key, count] : sounding)
    if (count > 0) info.unbalanced_notes += count;
  return info;
}

TEST(MusicFile, IsAWellFormedFormatOneFileOfOneToTwoMinutes) {
  const Bytes b = read_file("1.mid");
  ASSERT_GE(b.size(), 14u) << "1.mid missing or truncated";
  ASSERT_TRUE(tag_at(b, 0, "MThd"));
  // The header body is always 6 bytes: format, track count, division.
  ASSERT_EQ(be(b, 4, 4), 6u);
  EXPECT_EQ(be(b, 8, 2), 1u) << "format";
  const std::uint32_t track_count = be(b, 10, 2);
  const std::uint32_t division = be(b, 12, 2);
  // With the top bit set the division is SMPTE timing, which the tempo arithmetic below could not
  // use.
  ASSERT_EQ(division & 0x8000, 0u) << "ticks per quarter, not SMPTE";
  ASSERT_GT(division, 0u);

  std::vector<MidiTrackInfo> tracks;
  std::size_t at = 14;
  while (at < b.size()) {
    ASSERT_LE(at + 8, b.size());
    ASSERT_TRUE(tag_at(b, at, "MTrk")) << "chunk at " << at;
    const std::uint32_t len = be(b, at + 4, 4);
    ASSERT_LE(at + 8 + len, b.size());
    try {
      tracks.push_back(parse_track(b, at + 8, at + 8 + len));
    } catch (const std::exception& e) {
      // FAIL returns from the test at once, so the chunk walk stops at the first bad track.
      FAIL() << "track " << tracks.size() << ": " << e.what();
    }
    at += 8 + len;
  }
  ASSERT_EQ(tracks.size(), track_count);
  // track_count comes from the header and is only trusted after it matches the tracks actually
  // found.
  ASSERT_GE(track_count, 3u) << "tempo, melody and accompaniment";

  // Melody and accompaniment: notes on at least two channels, all closed.
  std::vector<int> channels;
  std::map<std::uint32_t, std::uint32_t> tempos;
  std::uint32_t end = 0;
  for (const MidiTrackInfo& t : tracks) {
    EXPECT_EQ(t.unbalanced_notes, 0);
    channels.insert(channels.end(), t.channels.begin(), t.channels.end());
    // map::insert keeps the first tempo seen for a tick, so an earlier track wins when two tracks
    // set a tempo at the same tick.
    tempos.insert(t.tempos.begin(), t.tempos.end());
    // The music lasts as long as its longest track.
    end = std::max(end, t.end_tick);
  }
  std::sort(channels.begin(), channels.end());
  channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
  EXPECT_GE(channels.size(), 2u);

  // Playing time from the tempo map (120 per minute until the first tempo).
  double seconds = 0.0;
  // 500000 microseconds per quarter is 120 quarters a minute, the tempo before any tempo event.
  std::uint32_t tick = 0, us_per_quarter = 500000;
  for (const auto& [at_tick, tempo] : tempos) {
    // Tempo events at or after the end do not change the playing time.
    if (at_tick >= end) break;
    // For example 960 ticks at a division of 480 and 500000 µs per quarter are 2 quarters, 1.0 s.
    seconds += static_cast<double>(at_tick - tick) * us_per_quarter / division / 1e6;
    tick = at_tick;
    us_per_quarter = tempo;
  }
  // Adds the stretch from the last tempo change to the end at the tempo then in force.
  seconds += static_cast<double>(end - tick) * us_per_quarter / division / 1e6;
  EXPECT_GE(seconds, 60.0);
  EXPECT_LE(seconds, 120.0);
}

}  // namespace
