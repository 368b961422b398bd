// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The road from the players to the sound device.
//
// Every stream is played by one thread of its own, the audio thread, which
// owns all Qt Multimedia objects. The window's thread only posts requests to
// it; that is what lets play_wave wait for the end of a sound by blocking on
// a condition variable, without running an event loop that would hand the
// window its mouse, paint or timer events in the middle of a move.

#include <QAudioFormat>

#include <functional>
#include <memory>

class QIODevice;
class QThread;

namespace zelvo {

class AudioOutput {
 public:
  // The system's default output device. With none (no sound server, no
  // card, no QCoreApplication) every stream ends at once, unheard.
  static std::shared_ptr<AudioOutput> system();
  // No device at all: what the system output is on a machine without sound.
  static std::shared_ptr<AudioOutput> silent();
  // No device, but streams are consumed on a clock at `speed` times real
  // time and end when their data is used up, as on a real device. Lets the
  // timing of the players be checked on a machine without sound.
  static std::shared_ptr<AudioOutput> simulated(double speed);

  // Stops every stream and ends the audio thread; to be destroyed before the
  // QCoreApplication.
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Each lane plays one stream at a time; a new stream on a lane stops the
  // one before it. Different lanes sound together.
  enum class Lane { wave, effect, music };
  // Creates the stream's data on the audio thread (which then owns it); a
  // null result is a failure.
  using Source = std::function<std::unique_ptr<QIODevice>()>;
  // Called exactly once on the audio thread: true when the stream has been
  // played to its end, false when it was stopped, replaced or could not play.
  using Ended = std::function<void(bool played_to_end)>;

  // Returns at once; the stream starts shortly after on the audio thread.
  void start(Lane lane, const QAudioFormat& format, Source source, Ended ended);
  // Returns when the lane is silent (its Ended has been called).
  void stop(Lane lane);
  // Whether a stream occupies the lane (started and not yet ended).
  bool active(Lane lane);

  class Worker;

 private:
  enum class Route { system, none, simulated };
  AudioOutput(Route route, double speed);
  void run_blocking(const std::function<void()>& job);

  Route route_;
  QThread* thread_ = nullptr;
  Worker* worker_ = nullptr;
};

}  // namespace zelvo
