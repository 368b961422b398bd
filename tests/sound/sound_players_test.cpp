// SPDX-License-Identifier: GPL-3.0-or-later
// The wave and music players. Under CTest there is no sound device, so the
// timing of the players is checked on the simulated output, which consumes
// the sound on a clock as a device would; the real system output is only
// required to be quick and quiet.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sound/fluid_music_player.h"
#include "sound/qt_sound_player.h"
#include "sound/wave_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using zelvo::AudioOutput;
using zelvo::FluidMusicPlayer;
using zelvo::QtSoundPlayer;

const std::string runtime_dir = ZELVO_RUNTIME_DIR;
std::string effect(const char* name) { return runtime_dir + "/" + name; }

long long ms_since(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// Runs the window thread's events until `done` holds or the time is up.
bool pump_until(const std::function<bool()>& done, int timeout_ms) {
  const auto start = Clock::now();
  while (!done()) {
    if (ms_since(start) > timeout_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void pump_for(int ms) {
  pump_until([] { return false; }, ms);
}

// Redirects file descriptor 2, so that anything written to standard error
// by Qt, PulseAudio, FluidSynth or our code is caught.
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    saved_ = dup(2);
    file_ = std::tmpfile();
    dup2(fileno(file_), 2);
  }
  ~StderrCapture() { finish(); }
  std::string finish() {
    if (!file_) return text_;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    std::rewind(file_);
    char buffer[512];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text_.append(buffer, n);
    std::fclose(file_);
    file_ = nullptr;
    return text_;
  }

 private:
  int saved_ = -1;
  std::FILE* file_ = nullptr;
  std::string text_;
};

// A format-0 file with one middle C of half a second at 120 per minute.
const std::vector<unsigned char> short_midi = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xe0,
    'M', 'T', 'r', 'k', 0, 0, 0, 16,
    0x00, 0xc0, 0x00,                // piano
    0x00, 0x90, 0x3c, 0x64,          // note on
    0x83, 0x60, 0x80, 0x3c, 0x40,    // 480 ticks later: note off
    0x00, 0xff, 0x2f, 0x00,          // end of track
};

// Every test runs in a folder of its own (the music is looked for in the
// current folder) and must leave standard error untouched.
class Players : public testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("zelvo-sound-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    fs::current_path(dir_);
    capture_ = std::make_unique<StderrCapture>();
  }
  void TearDown() override {
    EXPECT_EQ(capture_->finish(), "") << "something was written to standard error";
    fs::current_path(old_cwd_);
    fs::remove_all(dir_);
  }
  void write_short_midi() {
    std::ofstream(dir_ / "1.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(short_midi.data()), static_cast<std::streamsize>(short_midi.size()));
  }
  static void start_music(FluidMusicPlayer& music) {
    music.send_command("close all");
    music.send_command("open 1.mid type sequencer alias background");
    music.send_command("play background notify");
  }

  fs::path old_cwd_, dir_;
  std::unique_ptr<StderrCapture> capture_;
};

// ---------------------------------------------------------------------------
// Without a device.

TEST_F(Players, WithoutADeviceEveryCallReturnsAtOnce) {
  for (auto output : {AudioOutput::silent(), AudioOutput::system()}) {
    QtSoundPlayer sounds(output);
    FluidMusicPlayer music(output);
    const auto start = Clock::now();
    sounds.play_wave(effect("tkazandi.wav"));
    sounds.play_mci_sound(effect("tkazandi.wav"));
    sounds.play_wave(effect("missing.wav"));
    sounds.play_mci_sound(effect("missing.wav"));
    sounds.play_wave(dir_.string());  // a folder, not a file
    // Should this machine have a device after all, the sound may be heard
    // once, but never waited for beyond its length.
    EXPECT_LT(ms_since(start), 1300 + 1000);
    fs::copy_file(effect("1.mid"), dir_ / "1.mid", fs::copy_options::overwrite_existing);
    start_music(music);
    music.send_command("close all");
  }
  // The no-device case proper: not even the length of the sound.
  QtSoundPlayer sounds(AudioOutput::silent());
  const auto start = Clock::now();
  sounds.play_wave(effect("tkazandi.wav"));
  EXPECT_LT(ms_since(start), 250);
}

TEST_F(Players, MusicCommandsAndTheirResults) {
  write_short_midi();
  std::ofstream("notmidi.mid") << "RIFF, not a MIDI file";
  fs::create_directories("a folder");
  fs::copy_file("1.mid", "a folder/1.mid");
  const std::string spaced = "open " + zelvo::quoted_if_spaced((dir_ / "a folder/1.mid").string()) +
                             " type sequencer alias background";
  FluidMusicPlayer music(AudioOutput::silent());
  FluidMusicPlayer no_font(AudioOutput::silent(), (dir_ / "missing.sf2").string());
  struct Case {
    FluidMusicPlayer* player;
    const char* command;
    int result;
  };
  const Case cases[] = {
      {&music, "play background notify", FluidMusicPlayer::not_open},
      {&music, "open missing.mid type sequencer alias background", FluidMusicPlayer::no_such_file},
      {&music, "open notmidi.mid type sequencer alias background", FluidMusicPlayer::no_such_file},
      {&no_font, "open 1.mid type sequencer alias background", FluidMusicPlayer::no_soundfont},
      {&music, "open 1.mid type sequencer alias background", FluidMusicPlayer::ok},
      {&music, spaced.c_str(), FluidMusicPlayer::ok},  // a full path with a blank
      {&music, "open \"a folder/1.mid type sequencer alias background", FluidMusicPlayer::unknown_command},
      {&music, "play other notify", FluidMusicPlayer::not_open},
      {&music, "stop background", FluidMusicPlayer::unknown_command},
      {&music, "play background loud", FluidMusicPlayer::unknown_command},
      {&music, "", FluidMusicPlayer::unknown_command},
      {&music, "PLAY Background NOTIFY", FluidMusicPlayer::ok},
      {&music, "close all", FluidMusicPlayer::ok},
      {&music, "play background", FluidMusicPlayer::not_open},  // "close all" closed it
  };
  for (const Case& c : cases) EXPECT_EQ(c.player->send_command(c.command), c.result) << c.command;
}

// ---------------------------------------------------------------------------
// On the simulated device.

TEST_F(Players, PlayWaveWaitsForTheSoundWithoutHandlingEvents) {
  constexpr double speed = 10.0;  // sah.wav lasts 1 s: 100 ms here
  QtSoundPlayer sounds(AudioOutput::simulated(speed));
  int timer_events = 0;
  QTimer::singleShot(0, [&] { ++timer_events; });

  const auto start = Clock::now();
  sounds.play_wave(effect("sah.wav"));
  const long long elapsed = ms_since(start);
  EXPECT_GE(elapsed, 95);
  EXPECT_LT(elapsed, 1000);
  EXPECT_EQ(timer_events, 0) << "an event of the window ran during play_wave";
  pump_until([&] { return timer_events == 1; }, 1000);
  EXPECT_EQ(timer_events, 1);
}

TEST_F(Players, CloseAllStopsTheMciSound) {
  auto output = AudioOutput::simulated(1.0);
  QtSoundPlayer sounds(output);
  FluidMusicPlayer music(output);
  const auto start = Clock::now();
  sounds.play_mci_sound(effect("tkazandi.wav"));
  EXPECT_LT(ms_since(start), 250);
  EXPECT_TRUE(output->active(AudioOutput::Lane::effect));
  music.send_command("close all");
  EXPECT_FALSE(output->active(AudioOutput::Lane::effect));
}

TEST_F(Players, MusicReportsItsEndOnTheWindowThreadAndStartsAgain) {
  write_short_midi();  // 0.5 s and the 2 s tail: 125 ms at this speed
  FluidMusicPlayer music(AudioOutput::simulated(20.0));
  int ends = 0;
  bool on_window_thread = true;
  music.on_finished = [&] {
    ++ends;
    on_window_thread = on_window_thread && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (ends < 2) start_music(music);  // what the game does while the music is on
  };
  start_music(music);
  EXPECT_TRUE(pump_until([&] { return ends == 2; }, 5000));
  pump_for(300);
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(on_window_thread);
}

TEST_F(Players, MusicWithoutNotifyReportsNothing) {
  write_short_midi();
  auto output = AudioOutput::simulated(20.0);
  FluidMusicPlayer music(output);
  int ends = 0;
  music.on_finished = [&] { ++ends; };
  music.send_command("open 1.mid type sequencer alias background");
  music.send_command("play background");
  EXPECT_TRUE(pump_until([&] { return !output->active(AudioOutput::Lane::music); }, 5000));
  pump_for(200);
  EXPECT_EQ(ends, 0);
}

TEST_F(Players, CloseAllStopsTheMusicWithoutReportingAnEnd) {
  fs::copy_file(effect("1.mid"), dir_ / "1.mid");  // the real tune: far from its end
  auto output = AudioOutput::simulated(20.0);
  FluidMusicPlayer music(output);
  int ends = 0;
  music.on_finished = [&] { ++ends; };
  start_music(music);
  pump_for(100);
  EXPECT_TRUE(output->active(AudioOutput::Lane::music));
  EXPECT_EQ(music.send_command("close all"), 0);
  EXPECT_FALSE(output->active(AudioOutput::Lane::music));
  pump_for(300);
  EXPECT_EQ(ends, 0);
}

TEST_F(Players, CloseAllDropsAnEndThatIsAlreadyOnItsWay) {
  write_short_midi();
  FluidMusicPlayer music(AudioOutput::simulated(20.0));
  int ends = 0;
  music.on_finished = [&] { ++ends; };
  start_music(music);
  // The piece ends meanwhile; its report waits in the window's queue.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  music.send_command("close all");
  pump_for(300);
  EXPECT_EQ(ends, 0);
}

// ---------------------------------------------------------------------------
// The wave reader.

struct WaveSpec {
  const char* label;
  std::uint16_t tag;
  std::uint16_t bits;
  std::uint16_t channels;
  bool list_chunk_first;  // an odd-sized chunk before "fmt ", padded
  bool data_before_fmt;
  std::uint32_t declared_extra;  // data size claimed beyond what is there
  std::uint32_t stored_bytes;
  bool readable;
  std::size_t expected_bytes;
};

std::vector<char> make_wave(const WaveSpec& w) {
  std::vector<char> out;
  auto u16 = [&](std::uint32_t v) { out.push_back(char(v & 0xff)), out.push_back(char(v >> 8)); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  auto fmt = [&] {
    const bool ext = w.tag == 0xfffe;
    tag("fmt ");
    u32(ext ? 40 : 16);
    u16(w.tag);
    u16(w.channels);
    u32(8000);
    u32(8000u * w.channels * w.bits / 8);
    u16(w.channels * w.bits / 8);
    u16(w.bits);
    if (ext) {
      u16(22), u16(w.bits), u32(0), u16(1);  // size, valid bits, mask, PCM sub-format
      for (int i = 0; i < 14; ++i) out.push_back(0);
    }
  };
  auto data = [&] {
    tag("data");
    u32(w.stored_bytes + w.declared_extra);
    for (std::uint32_t i = 0; i < w.stored_bytes; ++i) out.push_back(char(i));
  };
  tag("RIFF");
  u32(0);  // players ignore it; so does ours
  tag("WAVE");
  if (w.list_chunk_first) {
    tag("LIST"), u32(3), out.insert(out.end(), {'a', 'b', 'c', 0});
  }
  if (w.data_before_fmt) data(), fmt();
  else fmt(), data();
  return out;
}

TEST_F(Players, WaveReaderTakesPlainPcmAndRefusesTheRest) {
  const WaveSpec specs[] = {
      {"16-bit mono", 1, 16, 1, false, false, 0, 1600, true, 1600},
      {"8-bit stereo after a padded chunk", 1, 8, 2, true, false, 0, 800, true, 800},
      {"extensible 16-bit", 0xfffe, 16, 2, false, false, 0, 400, true, 400},
      {"32-bit float", 3, 32, 1, false, false, 0, 400, true, 400},
      {"data cut short, odd length", 1, 16, 2, false, false, 100, 403, true, 400},
      {"ADPCM", 2, 4, 1, false, false, 0, 100, false, 0},
      {"24-bit", 1, 24, 1, false, false, 0, 300, false, 0},
      {"data before fmt", 1, 16, 1, false, true, 0, 100, false, 0},
  };
  for (const WaveSpec& s : specs) {
    const fs::path path = dir_ / "t.wav";
    const std::vector<char> bytes = make_wave(s);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const auto wave = zelvo::read_wave(path.string());
    ASSERT_EQ(wave.has_value(), s.readable) << s.label;
    if (!wave) continue;
    EXPECT_EQ(wave->pcm.size(), s.expected_bytes) << s.label;
    EXPECT_EQ(wave->channels, s.channels) << s.label;
    EXPECT_EQ(wave->sample_rate, 8000) << s.label;
  }
  EXPECT_FALSE(zelvo::read_wave((dir_ / "missing.wav").string()));
  std::ofstream(dir_ / "short.wav") << "RIFF";
  EXPECT_FALSE(zelvo::read_wave((dir_ / "short.wav").string()));

  const auto sah = zelvo::read_wave(effect("sah.wav"));
  ASSERT_TRUE(sah);
  EXPECT_NEAR(sah->seconds(), 1.0, 0.01);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
