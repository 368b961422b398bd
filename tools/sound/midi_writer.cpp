// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi_writer.h"

#include <algorithm>
#include <cmath>

namespace zelvo::soundgen {

namespace {

// These values sort events that share a tick. Note-offs come first, so a key released and struck
// again at the same tick really restarts. Settings come before note-ons, so a program or
// controller change applies to the notes starting at that tick.
constexpr int order_note_off = 0;
constexpr int order_setting = 1;
constexpr int order_note_on = 2;

// Clamping keeps data bytes below 0x80; a byte with the high bit set would be read as a status
// byte. For example, 200 becomes 127.
std::uint8_t byte7(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 127)); }

// Writes a variable-length quantity: 7-bit groups, most significant first, with 0x80 set on all
// but the last group. Tracing 200: the groups are 0x48 and 0x01, so the output is 0x81 0x48. Five
// groups cover any 32-bit value.
void put_var_len(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = static_cast<std::uint8_t>(v & 0x7f);
    v >>= 7;
  } while (v != 0);
  while (n > 1) out.push_back(static_cast<std::uint8_t>(groups[--n] | 0x80));
  out.push_back(groups[0]);
}

// Writes the low `bytes` bytes of v, most significant first.
void put_be(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

// Builds a meta event from 0xFF, the type, the length as a variable-length quantity, and then the
// data.
std::vector<std::uint8_t> meta(std::uint8_t type, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> b{0xff, type};
  put_var_len(b, static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

}  // namespace

// Every track starts with its name as a meta event at tick 0.
MidiTrack::MidiTrack(const std::string& name) {
  add(0, order_setting, meta(0x03, std::vector<std::uint8_t>(name.begin(), name.end())));
}

// end_ follows the latest tick added, so End of Track never comes before an event.
void MidiTrack::add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes) {
  events_.push_back({tick, order, std::move(bytes)});
  end_ = std::max(end_, tick);
}

void MidiTrack::tempo(std::uint32_t tick, double quarter_notes_per_minute) {
  // Converts the tempo to microseconds per quarter note, stored in three bytes. For example, 76
  // gives 60000000 / 76 = 789473.68, which rounds to 789474.
  const auto us = static_cast<std::uint32_t>(std::lround(60'000'000.0 / quarter_notes_per_minute));
  std::vector<std::uint8_t> data;
  put_be(data, us, 3);
  add(tick, order_setting, meta(0x51, data));
}

void MidiTrack::time_signature(std::uint32_t tick, int numerator, int denominator_power_of_two) {
  // 24 MIDI clocks per metronome click, 8 thirty-seconds per quarter.
  add(tick, order_setting,
      meta(0x58, {byte7(numerator), byte7(denominator_power_of_two), 24, 8}));
}

void MidiTrack::key_signature(std::uint32_t tick, int sharps, bool minor) {
  // A negative count means flats. The cast through int8_t stores it as a two's-complement byte.
  add(tick, order_setting, meta(0x59, {static_cast<std::uint8_t>(static_cast<std::int8_t>(sharps)), static_cast<std::uint8_t>(minor ? 1 : 0)}));
}

void MidiTrack::program(std::uint32_t tick, int channel, int program) {
  add(tick, order_setting, {static_cast<std::uint8_t>(0xc0 | (channel & 0x0f)), byte7(program)});
}

void MidiTrack::control(std::uint32_t tick, int channel, int controller, int value) {
  add(tick, order_setting, {static_cast<std::uint8_t>(0xb0 | (channel & 0x0f)), byte7(controller), byte7(value)});
}

void MidiTrack::note(std::uint32_t tick, std::uint32_t duration, int channel, int key, int velocity) {
  const auto ch = static_cast<std::uint8_t>(channel & 0x0f);
  // Velocity is kept at 1 or more because a note-on with velocity 0 would act as a note-off.
  add(tick, order_note_on, {static_cast<std::uint8_t>(0x90 | ch), byte7(key), byte7(std::max(1, velocity))});
  add(tick + duration, order_note_off, {static_cast<std::uint8_t>(0x80 | ch), byte7(key), 64});
}

void MidiTrack::end_at(std::uint32_t tick) { end_ = std::max(end_, tick); }

std::vector<std::uint8_t> MidiTrack::chunk() const {
  std::vector<Event> sorted = events_;
  // Sorting a copy keeps chunk() const. A stable sort keeps the call order among events with equal
  // tick and order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });

  std::vector<std::uint8_t> body;
  std::uint32_t now = 0;
  for (const Event& e : sorted) {
    // Each delta is measured from the previous event; sorting guarantees it is never negative.
    put_var_len(body, e.tick - now);
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    now = e.tick;
  }
  // end_ is at least every event tick, so this final delta cannot underflow.
  put_var_len(body, end_ - now);
  body.insert(body.end(), {0xff, 0x2f, 0x00});

  std::vector<std::uint8_t> out{'M', 'T', 'r', 'k'};
  // The length counts only the body, not the tag or the length field itself.
  put_be(out, static_cast<std::uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<std::uint8_t> midi_file(const std::vector<MidiTrack>& tracks, std::uint16_t ticks_per_quarter) {
  std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
  // The header chunk's data is always 6 bytes: format, track count and division.
  put_be(out, 6, 4);
  put_be(out, 1, 2);  // format 1: simultaneous tracks
  put_be(out, static_cast<std::uint32_t>(tracks.size()), 2);
  put_be(out, ticks_per_quarter, 2);
  for (const MidiTrack& t : tracks) {
    const std::vector<std::uint8_t> c = t.chunk();
    out.insert(out.end(), c.begin(), c.end());
  }
  return out;
}

}  // namespace zelvo::soundgen
