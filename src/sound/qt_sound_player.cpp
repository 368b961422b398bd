// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt_sound_player.h"

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "sound/wave_file.h"

namespace zelvo {

namespace {

// Maps the parsed layout onto Qt's format one for one; the switch covers all four Sample values,
// so every layout read_wave accepts goes through with its rate and channel count as read.
QAudioFormat format_of(const WaveData& wave) {
  QAudioFormat format;
  format.setSampleRate(wave.sample_rate);
  format.setChannelCount(wave.channels);
  switch (wave.sample) {
    case WaveData::Sample::uint8: format.setSampleFormat(QAudioFormat::UInt8); break;
    case WaveData::Sample::int16: format.setSampleFormat(QAudioFormat::Int16); break;
    case WaveData::Sample::int32: format.setSampleFormat(QAudioFormat::Int32); break;
    case WaveData::Sample::float32: format.setSampleFormat(QAudioFormat::Float); break;
  }
  return format;
}

// The PCM is copied once into a QByteArray that the lambda keeps by value; each call of the Source
// then builds a fresh, opened QBuffer over that copy on the audio thread, so the WaveData may be
// gone by the time the stream starts.
AudioOutput::Source buffer_of(const WaveData& wave) {
  QByteArray bytes(wave.pcm.data(), static_cast<qsizetype>(wave.pcm.size()));
  return [bytes]() -> std::unique_ptr<QIODevice> {
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
  };
}

}  // namespace

QtSoundPlayer::QtSoundPlayer() : QtSoundPlayer(AudioOutput::system()) {}

QtSoundPlayer::QtSoundPlayer(std::shared_ptr<AudioOutput> output) : output_(std::move(output)) {}

void QtSoundPlayer::play_wave(const std::string& path) {
  const std::optional<WaveData> wave = read_wave(path);
  // An unreadable file or one without samples returns before anything is started, so no wait
  // follows for it.
  if (!wave || wave->pcm.empty()) return;

  struct Waiter {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
  };
  // The waiter is shared with the Ended callback, so it stays alive if the audio thread ends the
  // stream after this call has given up waiting and returned.
  auto waiter = std::make_shared<Waiter>();
  output_->start(AudioOutput::Lane::wave, format_of(*wave), buffer_of(*wave), [waiter](bool) {
    std::lock_guard lock(waiter->mutex);
    waiter->done = true;
    waiter->ended.notify_all();
  });

  // A device that stops reporting must not hang the game: past the sound's
  // own length and a generous margin, the wait gives up and silences it.
  const auto limit = std::chrono::milliseconds(static_cast<long long>(wave->seconds() * 1000.0)) +
                     std::chrono::seconds(2);
  // A 1.5-second sound waits at most 1500 ms + 2 s = 3.5 s; the predicate also covers an end that
  // arrived before the wait began.
  std::unique_lock lock(waiter->mutex);
  if (!waiter->ended.wait_for(lock, limit, [&] { return waiter->done; })) {
    // The lock is dropped first: stop returns only after Ended has run, and Ended takes this same
    // mutex on the audio thread, so holding it here would deadlock.
    lock.unlock();
    output_->stop(AudioOutput::Lane::wave);
  }
}

void QtSoundPlayer::play_mci_sound(const std::string& path) {
  const std::optional<WaveData> wave = read_wave(path);
  if (!wave || wave->pcm.empty()) return;
  // No Ended callback and no wait; on the effect lane the new sound replaces any effect still
  // sounding.
  output_->start(AudioOutput::Lane::effect, format_of(*wave), buffer_of(*wave), nullptr);
}

}  // namespace zelvo
