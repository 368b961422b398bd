// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The music player of the window: understands the game's few multimedia
// commands and plays MIDI files with FluidSynth and a General MIDI
// soundfont, out through the shared AudioOutput.

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/audio_output.h"
#include "sound/players.h"

namespace zelvo {

class FluidMusicPlayer final : public MusicPlayer {
 public:
  static constexpr const char* default_soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

  // Result codes of send_command; callers ignore them.
  enum Result : int {
    ok = 0,
    unknown_command = 1,
    no_such_file = 2,      // the MIDI file is missing or not a MIDI file
    no_soundfont = 3,      // the soundfont is missing or unreadable
    not_open = 4,          // "play" of an alias that was not opened
  };

  // `output` is shared with the wave player, so that "close all" also stops
  // the sounds started by its play_mci_sound.
  explicit FluidMusicPlayer(std::shared_ptr<AudioOutput> output, std::string soundfont = default_soundfont);
  ~FluidMusicPlayer() override;

  // "close all": stops the music and every sound of the effect lane, closes
  //   the file; on_finished is not called for what it stops.
  // "open <file> type sequencer alias <name>": reads the file, relative to
  //   the current folder.
  // "play <name>" / "play <name> notify": plays it once from the start; with
  //   notify, on_finished is called on this object's thread when the piece
  //   has played to its end by itself.
  int send_command(const std::string& command) override;

  struct Synth;

 private:
  int close_all();
  int open(const std::string& file, const std::string& alias);
  int play(const std::string& alias, bool notify);

  std::shared_ptr<AudioOutput> output_;
  std::string soundfont_;
  std::shared_ptr<Synth> synth_;  // made at the first open; shared with the stream
  std::string alias_;             // empty: nothing open
  std::vector<char> midi_;        // the open file's contents
  std::uint64_t generation_ = 0;  // raised by every stop; older ends are stale
  std::unique_ptr<QObject> home_; // lives on the constructing thread; carries on_finished there
};

}  // namespace zelvo
