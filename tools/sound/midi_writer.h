// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small writer of standard MIDI files (format 1): tracks are filled with
// timed events in any order and serialised sorted by time.

#include <cstdint>
#include <string>
#include <vector>

namespace zelvo::soundgen {

class MidiTrack {
 public:
  explicit MidiTrack(const std::string& name);

  void tempo(std::uint32_t tick, double quarter_notes_per_minute);
  void time_signature(std::uint32_t tick, int numerator, int denominator_power_of_two);
  void key_signature(std::uint32_t tick, int sharps, bool minor);
  void program(std::uint32_t tick, int channel, int program);
  void control(std::uint32_t tick, int channel, int controller, int value);
  void note(std::uint32_t tick, std::uint32_t duration, int channel, int key, int velocity);
  // The track ends no earlier than this tick (lets the last notes ring).
  void end_at(std::uint32_t tick);

  // The whole "MTrk" chunk, End of Track included.
  std::vector<std::uint8_t> chunk() const;

 private:
  struct Event {
    std::uint32_t tick;
    int order;  // at equal ticks: note-offs, then settings, then note-ons
    std::vector<std::uint8_t> bytes;
  };
  void add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes);

  std::vector<Event> events_;
  std::uint32_t end_ = 0;
};

// A complete format-1 file: header chunk and the tracks, the first of which
// conventionally holds tempo and metre.
std::vector<std::uint8_t> midi_file(const std::vector<MidiTrack>& tracks, std::uint16_t ticks_per_quarter);

}  // namespace zelvo::soundgen
