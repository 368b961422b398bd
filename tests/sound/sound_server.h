// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private PulseAudio daemon for the tests, and a recorder of what it
// plays. The daemon runs in user mode in a folder of its own, with a null
// sink as its only output, so it needs no hardware and meets no other
// program; the recorder reads the null sink's monitor and keeps, for every
// sample, when it was heard on this process's steady clock.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zelvo::testing {

using Clock = std::chrono::steady_clock;

class SoundServer {
 public:
  // Starts the daemon and waits until it takes connections; nothing, with
  // the reason in `why`, when it cannot start.
  static std::unique_ptr<SoundServer> start(std::string* why);
  // A server that is already running (PipeWire's PulseAudio service, say),
  // with a sink named `sink` as its default; nothing is started or stopped.
  static std::unique_ptr<SoundServer> attach(const std::string& address);
  ~SoundServer();  // stops the daemon and removes its folder
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // The address clients use ("unix:<socket>"), for PULSE_SERVER.
  const std::string& address() const { return address_; }
  static constexpr const char* sink = "zelvo_null";
  static constexpr int rate = 44100;

 private:
  SoundServer() = default;
  std::string dir_;
  std::string address_;
  pid_t pid_ = -1;
};

// Records the null sink's monitor as mono float samples at SoundServer::rate.
class Recorder {
 public:
  explicit Recorder(const std::string& server_address);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  bool running() const { return ok_; }
  // Samples recorded so far.
  std::size_t size() const;
  // A copy of the samples [from, to).
  std::vector<float> samples(std::size_t from, std::size_t to) const;
  // When sample `index` was heard, and which sample was heard at `t`. The
  // mapping is the earliest arrival of the recorded blocks: a block is never
  // handed over before its last sample was played, only sometimes later.
  Clock::time_point time_of(std::size_t index) const;
  std::size_t index_at(Clock::time_point t) const;
  // Waits until the recording has reached `t`.
  void wait_until_recorded(Clock::time_point t) const;

 private:
  void run(void* stream);

  mutable std::mutex mutex_;
  std::vector<float> samples_;
  // Earliest (arrival - duration of everything recorded up to it).
  Clock::time_point origin_ = Clock::time_point::max();
  std::atomic<bool> stop_{false};
  bool ok_ = false;
  std::thread thread_;
};

// What a recording or a file holds above the threshold of hearing used here.
struct Span {
  bool found = false;
  std::size_t first = 0;  // first sample above it
  std::size_t last = 0;   // last sample above it
  double rms_db = -200;   // level between them, dBFS
  double seconds(int rate) const { return found ? double(last + 1 - first) / rate : 0.0; }
};
inline constexpr float hearing_threshold = 0.003f;  // about -50 dBFS
Span span_of(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX);
double rms_db(const std::vector<float>& samples, std::size_t from, std::size_t to);

// Writes mono float samples as a 16-bit wave file, to look at a failure.
void save_recording(const std::string& path, const std::vector<float>& samples, int rate);

}  // namespace zelvo::testing
