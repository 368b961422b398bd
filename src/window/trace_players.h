// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Players that pass every request on and, on the way, write one line per
// request to standard error: which sound file was asked for and whether it
// is there, and each music command with its result. Switched on with the
// environment variable ZELVO_TRACE=1, so that a script can see that an
// installed game finds its sounds and music without anyone listening.

#include <cstdio>
#include <filesystem>
#include <string>

#include "sound/players.h"

namespace zelvo {

class TracingSoundPlayer final : public SoundPlayer {
 public:
  explicit TracingSoundPlayer(SoundPlayer* inner) : inner_(inner) {}
  void play_wave(const std::string& path) override {
    trace("wave", path);
    if (inner_) inner_->play_wave(path);
  }
  void play_mci_sound(const std::string& path) override {
    trace("mci", path);
    if (inner_) inner_->play_mci_sound(path);
  }

 private:
  static void trace(const char* kind, const std::string& path) {
    std::error_code ec;
    std::fprintf(stderr, "zelvo-trace: sound %s %s %s\n", kind, path.c_str(),
                 std::filesystem::is_regular_file(path, ec) ? "found" : "missing");
  }
  SoundPlayer* inner_;
};

class TracingMusicPlayer final : public MusicPlayer {
 public:
  explicit TracingMusicPlayer(MusicPlayer* inner) : inner_(inner) {
    if (inner_)
      inner_->on_finished = [this] {
        if (on_finished) on_finished();
      };
  }
  ~TracingMusicPlayer() override {
    if (inner_) inner_->on_finished = nullptr;
  }
  TracingMusicPlayer(const TracingMusicPlayer&) = delete;
  TracingMusicPlayer& operator=(const TracingMusicPlayer&) = delete;

  int send_command(const std::string& command) override {
    const int result = inner_ ? inner_->send_command(command) : -1;
    std::fprintf(stderr, "zelvo-trace: music %s -> %d\n", command.c_str(), result);
    return result;
  }

 private:
  MusicPlayer* inner_;
};

}  // namespace zelvo
