// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/fluid_music_player.h"

#include <QAudioFormat>
#include <QIODevice>

#include <fluidsynth.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <mutex>
#include <sstream>

#include "sound/wave_file.h"

namespace zelvo {

struct FluidMusicPlayer::Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Synth() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

namespace {

constexpr int music_rate = 44100;

// FluidSynth writes its complaints to standard error unless told otherwise.
void silence_fluidsynth() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, nullptr, nullptr);
  });
}

std::shared_ptr<FluidMusicPlayer::Synth> make_synth(const std::string& soundfont) {
  silence_fluidsynth();
  if (!fluid_is_soundfont(soundfont.c_str())) return nullptr;
  auto s = std::make_shared<FluidMusicPlayer::Synth>();
  s->settings = new_fluid_settings();
  if (!s->settings) return nullptr;
  fluid_settings_setnum(s->settings, "synth.sample-rate", music_rate);
  // The default gain leaves the tune about 20 dB down; this puts its peaks
  // near -9 dBFS, under the sound effects.
  fluid_settings_setnum(s->settings, "synth.gain", 0.9);
  // The player keeps time by the samples rendered, not by the wall clock, so
  // the music follows the device that pulls it.
  fluid_settings_setstr(s->settings, "player.timing-source", "sample");
  s->synth = new_fluid_synth(s->settings);
  if (!s->synth) return nullptr;
  if (fluid_synth_sfload(s->synth, soundfont.c_str(), 1) == FLUID_FAILED) return nullptr;
  return s;
}

// One playing of a MIDI file, rendered on demand as 16-bit stereo. Lives on
// the audio thread, the only thread that touches the synth while it plays.
class SynthSource final : public QIODevice {
 public:
  SynthSource(std::shared_ptr<FluidMusicPlayer::Synth> synth, const std::vector<char>& midi)
      : synth_(std::move(synth)) {
    fluid_synth_system_reset(synth_->synth);  // nothing left over from a stopped piece
    player_ = new_fluid_player(synth_->synth);
    if (player_ && (fluid_player_add_mem(player_, midi.data(), midi.size()) != FLUID_OK ||
                    fluid_player_play(player_) != FLUID_OK))
      release();
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  ~SynthSource() override { release(); }

  bool playing() const { return player_ != nullptr; }
  bool isSequential() const override { return true; }
  bool atEnd() const override { return player_ == nullptr; }

 protected:
  qint64 readData(char* data, qint64 max_bytes) override {
    if (!player_) return 0;
    const int frames = static_cast<int>(std::min<qint64>(max_bytes / 4, 8192));
    if (frames <= 0) return 0;
    fluid_synth_write_s16(synth_->synth, frames, data, 0, 2, data, 1, 2);
    // The player reports the end only once the last notes have died away
    // (some three seconds after the last event), so nothing is cut off.
    if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE) release();
    return static_cast<qint64>(frames) * 4;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  void release() {
    if (player_) delete_fluid_player(player_);
    player_ = nullptr;
  }

  std::shared_ptr<FluidMusicPlayer::Synth> synth_;
  fluid_player_t* player_ = nullptr;
};

QAudioFormat music_format() {
  QAudioFormat format;
  format.setSampleRate(music_rate);
  format.setChannelCount(2);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

bool same_word(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool same_word(const std::string& a, const std::string& b) { return same_word(a, b.c_str()); }

// Words split at blanks; a word in double quotes may hold blanks (a file
// name under a folder with a space).
std::vector<std::string> words_of(const std::string& command) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < command.size()) {
    if (std::isspace(static_cast<unsigned char>(command[i]))) {
      ++i;
    } else if (command[i] == '"') {
      const std::size_t end = command.find('"', i + 1);
      words.push_back(command.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
      i = end == std::string::npos ? command.size() : end + 1;
    } else {
      std::size_t end = i;
      while (end < command.size() && !std::isspace(static_cast<unsigned char>(command[end]))) ++end;
      words.push_back(command.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

}  // namespace

FluidMusicPlayer::FluidMusicPlayer(std::shared_ptr<AudioOutput> output, std::string soundfont)
    : output_(std::move(output)), soundfont_(std::move(soundfont)), home_(std::make_unique<QObject>()) {}

FluidMusicPlayer::~FluidMusicPlayer() {
  ++generation_;
  output_->stop(AudioOutput::Lane::music);
}

int FluidMusicPlayer::send_command(const std::string& command) {
  const std::vector<std::string> w = words_of(command);
  if (w.size() == 2 && same_word(w[0], "close") && same_word(w[1], "all")) return close_all();
  if (w.size() == 6 && same_word(w[0], "open") && same_word(w[2], "type") && same_word(w[3], "sequencer") &&
      same_word(w[4], "alias"))
    return open(w[1], w[5]);
  if ((w.size() == 2 || (w.size() == 3 && same_word(w[2], "notify"))) && same_word(w[0], "play"))
    return play(w[1], w.size() == 3);
  return unknown_command;
}

int FluidMusicPlayer::close_all() {
  ++generation_;
  output_->stop(AudioOutput::Lane::music);
  output_->stop(AudioOutput::Lane::effect);
  alias_.clear();
  midi_.clear();
  return ok;
}

int FluidMusicPlayer::open(const std::string& file, const std::string& alias) {
  if (!alias_.empty()) {
    ++generation_;
    output_->stop(AudioOutput::Lane::music);
    alias_.clear();
  }
  // Read now, relative to the current folder of this moment, as the file is
  // "opened"; what happens to it afterwards does not matter.
  std::vector<char> bytes = read_whole_file(file).value_or(std::vector<char>{});
  if (bytes.size() < 14 || std::memcmp(bytes.data(), "MThd", 4) != 0) return no_such_file;
  if (!synth_) synth_ = make_synth(soundfont_);
  if (!synth_) return no_soundfont;
  alias_ = alias;
  midi_ = std::move(bytes);
  return ok;
}

int FluidMusicPlayer::play(const std::string& alias, bool notify) {
  if (alias_.empty() || !same_word(alias, alias_)) return not_open;
  const std::uint64_t generation = ++generation_;
  auto make = [synth = synth_, midi = midi_]() -> std::unique_ptr<QIODevice> {
    auto source = std::make_unique<SynthSource>(synth, midi);
    if (!source->playing()) return nullptr;
    return source;
  };
  auto ended = [this, home = home_.get(), generation, notify](bool played_to_end) {
    if (!played_to_end || !notify) return;
    // From the audio thread back to the window's: a piece stopped or
    // restarted since is no longer the one that ended.
    QMetaObject::invokeMethod(
        home,
        [this, generation] {
          if (generation == generation_ && on_finished) on_finished();
        },
        Qt::QueuedConnection);
  };
  output_->start(AudioOutput::Lane::music, music_format(), std::move(make), std::move(ended));
  return ok;
}

}  // namespace zelvo
