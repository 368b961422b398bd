// SPDX-License-Identifier: GPL-3.0-or-later
// The game's real players on a real sound server: a private PulseAudio
// daemon whose only output is a null sink, and a recording of that sink.
// Every effect must start at once, play whole and at its file's level; the
// music must be heard and must stop at once when it is switched off and
// when the game ends.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "game/headless_ports.h"
#include "sound/fluid_music_player.h"
#include "sound/qt_sound_player.h"
#include "game/texts.h"
#include "sound/wave_file.h"
#include "sound_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zelvo::testing::Clock;
using zelvo::testing::Recorder;
using zelvo::testing::SoundServer;
using zelvo::testing::Span;

constexpr int rate = SoundServer::rate;

// Set up by main before the application object exists, since Qt reads the
// server's address once.
SoundServer* server = nullptr;
std::string server_failure;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
Clock::duration seconds(double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); }

std::vector<float> mono_samples(const zelvo::WaveData& wave) {
  std::vector<float> out;
  const auto* pcm = reinterpret_cast<const std::int16_t*>(wave.pcm.data());
  const std::size_t frames = wave.pcm.size() / static_cast<std::size_t>(wave.bytes_per_frame());
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < wave.channels; ++c) sum += pcm[f * wave.channels + c] / 32768.0f;
    out.push_back(sum / wave.channels);
  }
  return out;
}

// One effect as the recording heard it, against its file.
struct Heard {
  bool found = false;
  double delay_ms = 0;        // from the call to the first sound
  double length_ms = 0, file_length_ms = 0;
  double level_db = 0, file_level_db = 0;
  double wait_end_ms = 0;     // play_wave's return, after the end was heard
  std::string describe(bool waits) const {
    if (!found) return "nothing heard";
    char text[200];
    std::snprintf(text, sizeof text, "start %+.0f ms, length %.0f ms (file %.0f), level %.1f dBFS (file %.1f)", delay_ms,
                  length_ms, file_length_ms, level_db, file_level_db);
    std::string out = text;
    if (waits) {
      std::snprintf(text, sizeof text, ", play_wave returned %+.0f ms after the end", wait_end_ms);
      out += text;
    }
    return out;
  }
};

class RealServer : public testing::Test {
 protected:
  void SetUp() override {
    if (!server) GTEST_SKIP() << "no sound server for this test: " << server_failure;
    old_cwd_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("zelvo-heard-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    for (std::string_view name : {zelvo::texts::step_sound, zelvo::texts::check_sound, zelvo::texts::lost_sound,
                                  zelvo::texts::refused_sound, zelvo::texts::won_sound, zelvo::texts::music_file})
      fs::copy_file(fs::path(ZELVO_RUNTIME_DIR) / name, dir_ / name, fs::copy_options::overwrite_existing);
    fs::current_path(dir_);  // the music is found in the current folder
    platform_.dir = dir_.string();

    recorder_ = std::make_unique<Recorder>(server->address());
    ASSERT_TRUE(recorder_->running()) << "cannot record the null sink's monitor";
    output_ = zelvo::AudioOutput::system();
    sound_ = std::make_unique<zelvo::QtSoundPlayer>(output_);
    music_ = std::make_unique<zelvo::FluidMusicPlayer>(output_);
    game_ = std::make_unique<zelvo::Game>(&platform_, &platform_, sound_.get(), music_.get());
    wait(300ms);  // the recording settles
  }

  void TearDown() override {
    if (!server) return;
    game_.reset();
    music_.reset();
    sound_.reset();
    output_.reset();
    if ((HasFailure() || std::getenv("ZELVO_KEEP_RECORDING")) && recorder_) {
      const std::string path = (old_cwd_ / (std::string("heard-") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav")).string();
      zelvo::testing::save_recording(path, recorder_->samples(0, SIZE_MAX), rate);
      std::printf("the recording is in %s\n", path.c_str());
    }
    recorder_.reset();
    fs::current_path(old_cwd_);
    fs::remove_all(dir_);
  }

  // Lets the window thread's queue run while time passes, as the window would.
  static void wait(Clock::duration d) {
    const auto until = Clock::now() + d;
    while (Clock::now() < until) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      std::this_thread::sleep_for(2ms);
    }
  }

  // Plays the effect the way the game does and finds it in the recording.
  Heard play(std::string_view name, bool waits) {
    const auto wave = zelvo::read_wave((dir_ / name).string());
    EXPECT_TRUE(wave) << name;
    if (!wave) return {};
    const std::vector<float> file = mono_samples(*wave);
    const Span in_file = zelvo::testing::span_of(file);

    const auto called = Clock::now();
    if (waits)
      game_->announcer().play_wave(std::string(name));
    else
      game_->announcer().play_mci_sound(std::string(name));
    const auto returned = Clock::now();
    const auto until = called + seconds(wave->seconds()) + 700ms;
    wait(until - Clock::now());
    recorder_->wait_until_recorded(until);

    const std::size_t from = recorder_->index_at(called - 100ms);
    const std::vector<float> heard = recorder_->samples(from, recorder_->index_at(until));
    const Span span = zelvo::testing::span_of(heard);
    Heard h;
    h.file_length_ms = in_file.seconds(rate) * 1000;
    h.file_level_db = in_file.rms_db;
    if (!span.found) return h;
    h.found = true;
    const auto onset = recorder_->time_of(from + span.first) - seconds(double(in_file.first) / rate);
    h.delay_ms = ms(onset - called);
    h.length_ms = span.seconds(rate) * 1000;
    h.level_db = span.rms_db;
    const auto heard_end = recorder_->time_of(from + span.last) + seconds(double(file.size() - in_file.last) / rate);
    h.wait_end_ms = ms(returned - heard_end);
    return h;
  }

  fs::path old_cwd_, dir_;
  zelvo::HeadlessPlatform platform_;
  std::unique_ptr<Recorder> recorder_;
  std::shared_ptr<zelvo::AudioOutput> output_;
  std::unique_ptr<zelvo::QtSoundPlayer> sound_;
  std::unique_ptr<zelvo::FluidMusicPlayer> music_;
  std::unique_ptr<zelvo::Game> game_;
};

TEST_F(RealServer, EveryEffectStartsAtOnceAndIsHeardWhole) {
  struct Effect {
    std::string_view name;
    bool waits;  // play_wave, which returns when the sound has been heard
  };
  const Effect effects[] = {
      {zelvo::texts::step_sound, true},     {zelvo::texts::check_sound, true},
      {zelvo::texts::lost_sound, true},     {zelvo::texts::refused_sound, false},
      {zelvo::texts::won_sound, false},
  };
  for (const Effect& e : effects) {
    auto good = [&](const Heard& h) {
      return h.found && h.delay_ms > -20 && h.delay_ms <= 50 && std::abs(h.length_ms - h.file_length_ms) <= 20 &&
             h.level_db >= h.file_level_db - 3 && (!e.waits || (h.wait_end_ms >= -20 && h.wait_end_ms <= 120));
    };
    Heard h = play(e.name, e.waits);
    // A busy machine may hold one measurement up; a fault shows twice.
    if (!good(h)) {
      std::printf("%s, first try: %s\n", std::string(e.name).c_str(), h.describe(e.waits).c_str());
      h = play(e.name, e.waits);
    }
    std::printf("%s: %s\n", std::string(e.name).c_str(), h.describe(e.waits).c_str());
    ASSERT_TRUE(h.found) << e.name << " was not heard";
    EXPECT_LE(h.delay_ms, 50) << e.name << " started late";
    EXPECT_GT(h.delay_ms, -20) << e.name << ": heard before it was played; the recording's clock is wrong";
    EXPECT_NEAR(h.length_ms, h.file_length_ms, 20) << e.name << " was not heard whole";
    EXPECT_GE(h.level_db, h.file_level_db - 3) << e.name << " was heard too quietly";
    if (e.waits) {
      EXPECT_GE(h.wait_end_ms, -20) << "play_wave(" << e.name << ") returned before the sound ended";
      EXPECT_LE(h.wait_end_ms, 120) << "play_wave(" << e.name << ") went on waiting after the sound ended";
    }
  }
}

TEST_F(RealServer, EffectsSwitchedOffAreNotHeard) {
  game_->set_sound(false);
  const auto called = Clock::now();
  game_->announcer().play_wave(std::string(zelvo::texts::check_sound));
  EXPECT_LT(ms(Clock::now() - called), 100) << "play_wave waited for a sound that is off";
  game_->announcer().play_mci_sound(std::string(zelvo::texts::refused_sound));
  wait(1500ms);
  recorder_->wait_until_recorded(called + 1500ms);
  const Span span = zelvo::testing::span_of(recorder_->samples(recorder_->index_at(called), SIZE_MAX));
  EXPECT_FALSE(span.found) << "an effect was heard with the effects off";

  game_->set_sound(true);
  const Heard h = play(zelvo::texts::step_sound, true);
  EXPECT_TRUE(h.found) << "the effects did not come back on";
}

// Level of the music in windows of a quarter second over [from, to).
std::vector<double> window_levels(const Recorder& recorder, Clock::time_point from, Clock::time_point to) {
  const std::vector<float> s = recorder.samples(recorder.index_at(from), recorder.index_at(to));
  std::vector<double> levels;
  for (std::size_t i = 0; i + rate / 4 <= s.size(); i += rate / 4)
    levels.push_back(zelvo::testing::rms_db(s, i, i + rate / 4));
  return levels;
}

// The time of the last sound heard in [from, to), relative to `from`; a
// negative value when all of it was silent.
double last_sound_ms(const Recorder& recorder, Clock::time_point from, Clock::time_point to) {
  const std::size_t first = recorder.index_at(from);
  const Span span = zelvo::testing::span_of(recorder.samples(first, recorder.index_at(to)));
  if (!span.found) return -1;
  return ms(recorder.time_of(first + span.last) - from);
}

TEST_F(RealServer, MusicPlaysAndStopsAtOnce) {
  // Switched on from the menu: heard for several seconds.
  const auto on = Clock::now();
  game_->set_music(true);
  wait(4500ms);
  recorder_->wait_until_recorded(on + 4500ms);
  const std::vector<double> levels = window_levels(*recorder_, on + 1s, on + 4500ms);
  ASSERT_FALSE(levels.empty());
  int quiet = 0;
  double loudest = -200;
  for (double l : levels) {
    quiet += l < -60;
    loudest = std::max(loudest, l);
  }
  std::printf("music: %zu quarter seconds, %d silent, loudest %.1f dBFS\n", levels.size(), quiet, loudest);
  EXPECT_LE(quiet, 1) << "the music was silent for part of its first seconds";
  EXPECT_GT(loudest, -30);

  // "Kapalı": silent within 200 ms.
  const auto off = Clock::now();
  game_->set_music(false);
  wait(1000ms);
  recorder_->wait_until_recorded(off + 1000ms);
  const double after_off = last_sound_ms(*recorder_, off, off + 1000ms);
  std::printf("music: last heard %.0f ms after \"Kapalı\" (-1: nothing after it)\n", after_off);
  EXPECT_LE(after_off, 200) << "the music went on after it was switched off";

  // On again, then the game ends: silent within 200 ms.
  game_->set_music(true);
  wait(1500ms);
  const auto exit = Clock::now();
  game_->exit_game();
  wait(1000ms);
  recorder_->wait_until_recorded(exit + 1000ms);
  EXPECT_GT(zelvo::testing::rms_db(recorder_->samples(recorder_->index_at(exit - 1000ms), recorder_->index_at(exit)), 0, SIZE_MAX), -60)
      << "the music did not start again";
  const double after_exit = last_sound_ms(*recorder_, exit, exit + 1000ms);
  std::printf("music: last heard %.0f ms after the exit (-1: nothing after it)\n", after_exit);
  EXPECT_LE(after_exit, 200) << "the music went on after the game ended";
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // ZELVO_SOUND_SERVER runs the same checks on a server of the caller's,
  // which must have a sink named zelvo_null as its default.
  const char* other = std::getenv("ZELVO_SOUND_SERVER");
  std::unique_ptr<SoundServer> started =
      other && *other ? SoundServer::attach(other) : SoundServer::start(&server_failure);
  if (started) {
    server = started.get();
    setenv("PULSE_SERVER", server->address().c_str(), 1);
  } else {
    std::printf("no sound server: %s\n", server_failure.c_str());
  }
  int result = 0;
  {
    QCoreApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  server = nullptr;
  return result;
}
