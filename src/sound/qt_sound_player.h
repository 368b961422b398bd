// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wave player of the window: plays the game's wave files through Qt
// Multimedia.

#include <memory>
#include <string>

#include "sound/audio_output.h"
#include "sound/players.h"

namespace zelvo {

class QtSoundPlayer final : public SoundPlayer {
 public:
  // Plays through the system's default device.
  QtSoundPlayer();
  explicit QtSoundPlayer(std::shared_ptr<AudioOutput> output);

  // Blocks the calling thread, without handling any of its events, until
  // the sound has been heard to its end. Without a device, or for a file it
  // cannot read, it returns at once.
  void play_wave(const std::string& path) override;
  // Starts the sound and returns at once; it replaces a sound still playing
  // from an earlier call, and "close all" of the music player stops it.
  void play_mci_sound(const std::string& path) override;

  const std::shared_ptr<AudioOutput>& output() const { return output_; }

 private:
  std::shared_ptr<AudioOutput> output_;
};

}  // namespace zelvo
