// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two sound outlets of the game. The core only ever talks to these
// interfaces; the window supplies players that reach the sound device, the
// tests supply players that record what was asked of them.

#include <functional>
#include <string>

namespace zelvo {

// Wave sound effects. Both calls take a full path and never report failure:
// a missing file or a missing sound device simply makes no sound.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Plays the file and returns only when it has ended; no other event of the
  // program is handled meanwhile.
  virtual void play_wave(const std::string& path) = 0;
  // Starts the file and returns at once.
  virtual void play_mci_sound(const std::string& path) = 0;
};

// Background music, driven by multimedia command strings:
//   "close all"                                  stop the music and every sound
//   "open 1.mid type sequencer alias background" open the file (a path, in
//                                                double quotes when it holds a space)
//   "play background notify"                     play it once, then report the end
// The result is 0 for success; callers ignore it.
// A file name as a command word: in double quotes when it holds a blank.
inline std::string quoted_if_spaced(const std::string& path) {
  return path.find_first_of(" \t") == std::string::npos ? path : '"' + path + '"';
}

class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;
  virtual int send_command(const std::string& command) = 0;
  // Called (on the window's thread) when a piece played with "notify" has
  // reached its end by itself, not when "close all" stopped it.
  std::function<void()> on_finished;
};

}  // namespace zelvo
