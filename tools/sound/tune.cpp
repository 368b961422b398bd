// SPDX-License-Identifier: GPL-3.0-or-later
// "Greensleeves", the traditional English air of the sixteenth century
// (public domain), arranged for flute, nylon guitar, strings and cello over
// the old passamezzo/romanesca bass it is built on. One verse and one chorus
// at a calm 76 beats per minute, with a short guitar introduction and a
// slowing close on an A major chord, come to about ninety seconds.

#include "tune.h"

#include <array>

#include "midi_writer.h"

namespace zelvo::soundgen {

namespace {

constexpr std::uint16_t ticks_per_quarter = 480;
constexpr std::uint32_t eighth = ticks_per_quarter / 2;
constexpr std::uint32_t bar = 6 * eighth;  // 3/4

// MIDI key numbers of the notes used (middle C = 60).
enum Key : int {
  rest = 0,
  E4 = 64, Fs4 = 66, G4 = 67, Gs4 = 68, A4 = 69, B4 = 71,
  C5 = 72, D5 = 74, E5 = 76, F5 = 77, Fs5 = 78, G5 = 79,
};

struct MelodyNote {
  int key;
  int eighths;
};

// Pickup, verse (16 bars) and chorus (16 bars).
constexpr MelodyNote melody[] = {
    {A4, 2},
    // Verse.
    {C5, 4}, {D5, 2},  {E5, 3}, {F5, 1}, {E5, 2},  {D5, 4}, {B4, 2},  {G4, 3}, {A4, 1}, {B4, 2},
    {C5, 4}, {A4, 2},  {A4, 3}, {Gs4, 1}, {A4, 2}, {B4, 4}, {Gs4, 2}, {E4, 4}, {A4, 2},
    {C5, 4}, {D5, 2},  {E5, 3}, {F5, 1}, {E5, 2},  {D5, 4}, {B4, 2},  {G4, 3}, {A4, 1}, {B4, 2},
    {C5, 3}, {B4, 1}, {A4, 2}, {Gs4, 3}, {Fs4, 1}, {Gs4, 2}, {A4, 6}, {rest, 6},
    // Chorus.
    {G5, 6}, {G5, 3}, {Fs5, 1}, {E5, 2}, {D5, 4}, {B4, 2}, {G4, 3}, {A4, 1}, {B4, 2},
    {C5, 4}, {A4, 2},  {A4, 3}, {Gs4, 1}, {A4, 2}, {B4, 4}, {Gs4, 2}, {E4, 6},
    {G5, 6}, {G5, 3}, {Fs5, 1}, {E5, 2}, {D5, 4}, {B4, 2}, {G4, 3}, {A4, 1}, {B4, 2},
    {C5, 3}, {B4, 1}, {A4, 2}, {Gs4, 3}, {Fs4, 1}, {Gs4, 2}, {A4, 12},
};

// A chord as its bass note (guitar and cello) and the third above it.
struct Chord {
  int bass;
  int third;  // 3 minor, 4 major
  std::array<int, 3> pad;  // the strings' voicing
};

constexpr Chord Am{45, 3, {57, 60, 64}};
constexpr Chord Amaj{45, 4, {57, 61, 64}};
constexpr Chord G{43, 4, {55, 59, 62}};
constexpr Chord E{40, 4, {56, 59, 64}};
constexpr Chord C{48, 4, {55, 60, 64}};

// One chord a bar: two bars of introduction, the verse, the chorus (which
// ends on the bright major third), and two closing bars.
constexpr std::array<Chord, 36> chords = {
    Am, Am,
    Am, Am, G, G, Am, Am, E, E, C, C, G, G, Am, E, Am, Am,
    C, C, G, G, Am, Am, E, E, C, C, G, G, Am, E, Am, Amaj,
    Amaj, Amaj,
};
constexpr std::size_t first_chorus_bar = 18;
constexpr std::size_t first_closing_bar = 34;

constexpr int flute_channel = 0;
constexpr int guitar_channel = 1;
constexpr int strings_channel = 2;
constexpr int cello_channel = 3;

void set_up_channel(MidiTrack& t, int channel, int program, int volume, int pan) {
  t.program(0, channel, program);
  t.control(0, channel, 7, volume);
  t.control(0, channel, 10, pan);
  t.control(0, channel, 91, 70);  // reverb: a room, not a cathedral
}

MidiTrack conductor(std::uint32_t end) {
  MidiTrack t("Greensleeves (traditional)");
  t.time_signature(0, 3, 2);
  t.key_signature(0, 0, true);
  t.tempo(0, 76);
  // A gentle slowing over the last four bars.
  t.tempo(32 * bar, 70);
  t.tempo(34 * bar, 60);
  t.end_at(end);
  return t;
}

MidiTrack flute(std::uint32_t end) {
  MidiTrack t("Flute");
  set_up_channel(t, flute_channel, 73, 100, 64);
  std::uint32_t now = bar + 4 * eighth;  // the pickup on the last beat of the introduction
  for (const MelodyNote& n : melody) {
    const std::uint32_t length = n.eighths * eighth;
    if (n.key != rest) {
      // Stronger on the downbeat, lighter on the quick notes: a breathing line.
      const bool downbeat = now % bar == 0;
      const int velocity = downbeat ? 84 : (n.eighths == 1 ? 68 : 74);
      t.note(now, length - 12, flute_channel, n.key, velocity);
    }
    now += length;
  }
  t.end_at(end);
  return t;
}

MidiTrack guitar(std::uint32_t end) {
  MidiTrack t("Guitar");
  set_up_channel(t, guitar_channel, 24, 96, 48);
  for (std::size_t b = 0; b < chords.size(); ++b) {
    const Chord& c = chords[b];
    const std::uint32_t start = static_cast<std::uint32_t>(b) * bar;
    if (b >= first_closing_bar) {
      // The close: one slowly rolled chord, left to ring.
      if (b == first_closing_bar) {
        const int notes[] = {c.bass, c.bass + 7, c.bass + 12, c.bass + 12 + c.third, c.bass + 19};
        for (int i = 0; i < 5; ++i) t.note(start + i * 60, 2 * bar - i * 60, guitar_channel, notes[i], 62 - 2 * i);
      }
      continue;
    }
    // Root, fifth, octave, tenth, octave, fifth in quavers, the root held.
    const int pattern[6] = {c.bass, c.bass + 7, c.bass + 12, c.bass + 12 + c.third, c.bass + 12, c.bass + 7};
    t.note(start, bar, guitar_channel, pattern[0], 62);
    for (int i = 1; i < 6; ++i) t.note(start + i * eighth, 2 * eighth, guitar_channel, pattern[i], i == 3 ? 52 : 46);
  }
  t.end_at(end);
  return t;
}

MidiTrack strings(std::uint32_t end) {
  MidiTrack t("Strings");
  set_up_channel(t, strings_channel, 48, 64, 84);
  t.control(0, strings_channel, 93, 30);
  for (std::size_t b = first_chorus_bar; b < chords.size(); ++b) {
    const std::uint32_t length = b == first_closing_bar ? 2 * bar : bar;
    for (int key : chords[b].pad) t.note(static_cast<std::uint32_t>(b) * bar, length, strings_channel, key, 50);
    if (b == first_closing_bar) break;
  }
  t.end_at(end);
  return t;
}

MidiTrack cello(std::uint32_t end) {
  MidiTrack t("Cello");
  set_up_channel(t, cello_channel, 42, 72, 56);
  for (std::size_t b = first_chorus_bar; b < chords.size(); ++b) {
    const std::uint32_t length = b == first_closing_bar ? 2 * bar : bar;
    t.note(static_cast<std::uint32_t>(b) * bar, length, cello_channel, chords[b].bass, 60);
    if (b == first_closing_bar) break;
  }
  t.end_at(end);
  return t;
}

}  // namespace

std::vector<std::uint8_t> background_tune() {
  // Half a bar of silence after the last chord lets its reverb die away.
  const std::uint32_t end = static_cast<std::uint32_t>(chords.size()) * bar + bar / 2;
  return midi_file({conductor(end), flute(end), guitar(end), strings(end), cello(end)}, ticks_per_quarter);
}

}  // namespace zelvo::soundgen
