// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_server.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace zelvo::testing {

namespace fs = std::filesystem;

namespace {

// Reads the whole file and keeps at most its last 600 characters: a 2000-character log gives
// characters 1400 to 1999, and a file that cannot be opened gives an empty string.
std::string tail_of(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  return s.size() > 600 ? s.substr(s.size() - 600) : s;
}

// Records one channel of 32-bit floats at SoundServer::rate from the sink's monitor source.
// fragsize is 44100 / 100 × 4 = 1764 bytes, i.e. 441 samples per block. maxlength of -1 leaves the
// buffer's upper bound to the server.
pa_simple* open_monitor(const std::string& address, int* error) {
  const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, SoundServer::rate, 1};
  // Blocks of 10 ms: the finer the blocks, the closer each arrival is to
  // the moment its samples were played.
  pa_buffer_attr attr{};
  attr.maxlength = static_cast<std::uint32_t>(-1);
  attr.fragsize = SoundServer::rate / 100 * sizeof(float);
  const std::string monitor = std::string(SoundServer::sink) + ".monitor";
  return pa_simple_new(address.c_str(), "zelvo-test", PA_STREAM_RECORD, monitor.c_str(), "monitor", &format,
                       nullptr, &attr, error);
}

}  // namespace

// The folder, socket, log and address are set up before the fork. After it, the child becomes the
// daemon and the parent polls until the daemon answers, exits, or the deadline passes.
std::unique_ptr<SoundServer> SoundServer::start(std::string* why) {
  std::unique_ptr<SoundServer> server(new SoundServer);
  char pattern[] = "/tmp/zelvo-pulse-XXXXXX";
  if (!mkdtemp(pattern)) {
    *why = "no temporary folder for the sound server";
    return nullptr;
  }
  server->dir_ = pattern;
  const std::string socket = server->dir_ + "/native";
  const std::string log = server->dir_ + "/daemon.log";
  server->address_ = "unix:" + socket;

  // Everything the daemon keeps goes to its own folder; it loads no
  // configuration, only the two modules named here.
  std::vector<std::string> args = {
      "pulseaudio", "-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1", "--system=no",
      // Ahead of a busy machine's other work where the system allows it,
      // as a desktop's sound server is; quietly not where it does not.
      "--realtime=yes", "--high-priority=yes", "--disable-shm=no", "--log-target=file:" + log,
      std::string("--load=module-null-sink sink_name=") + sink + " rate=" + std::to_string(rate),
      "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket};
  // Drops XDG_RUNTIME_DIR, HOME and every PULSE_ variable, then points the first two at the
  // private folder. The daemon therefore keeps its state there and follows no setting that names
  // another server.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    if (var.rfind("XDG_RUNTIME_DIR=", 0) == 0 || var.rfind("HOME=", 0) == 0 || var.rfind("PULSE_", 0) == 0) continue;
    env.push_back(var);
  }
  env.push_back("XDG_RUNTIME_DIR=" + server->dir_);
  env.push_back("HOME=" + server->dir_);
  // The pointers refer into the strings of args and env, so those vectors must stay alive until
  // execvpe. Both arrays end in a null pointer, as execvpe requires.
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  // Taken before the fork so that the child can tell whether the parent already died before prctl
  // took effect. In that case getppid differs and the child exits without starting the daemon.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    *why = "cannot start a process for the sound server";
    return nullptr;
  }
  if (pid == 0) {
    // A test that dies must not leave the daemon running.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    execvpe(argv[0], argv.data(), envp.data());
    // Reached only when execvpe failed. The waiting loop reads exit status 127 as the program
    // being absent.
    _exit(127);
  }
  server->pid_ = pid;

  // Generous: the machine may be busy; the daemon usually answers in well
  // under a second.
  const auto deadline = Clock::now() + std::chrono::seconds(15);
  while (Clock::now() < deadline) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs and returns pid once it has
    // exited, which also reaps it.
    if (waitpid(pid, &status, WNOHANG) == pid) {
      server->pid_ = -1;
      *why = WIFEXITED(status) && WEXITSTATUS(status) == 127
                 ? "the program \"pulseaudio\" is not installed"
                 : "pulseaudio stopped at once: " + tail_of(log);
      return nullptr;
    }
    // An existing socket is not enough. Only a successful monitor connection shows that the daemon
    // accepts clients and that the null sink exists. The probe stream is freed at once.
    if (fs::exists(socket)) {
      int error = 0;
      if (pa_simple* probe = open_monitor(server->address_, &error)) {
        pa_simple_free(probe);
        return server;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  *why = "pulseaudio did not take connections within 15 s: " + tail_of(log);
  return nullptr;
}

// pid_ stays -1 and dir_ stays empty, so the destructor neither signals a process nor removes a
// folder.
std::unique_ptr<SoundServer> SoundServer::attach(const std::string& address) {
  std::unique_ptr<SoundServer> server(new SoundServer);
  server->address_ = address;
  return server;
}

// Asks with SIGTERM and polls every 20 ms for up to 5 s. After that it sends SIGKILL and blocks in
// waitpid until the child is reaped.
SoundServer::~SoundServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  std::error_code ignored;
  // Setting the variable keeps the folder, log included, for inspection. Removal errors are
  // ignored.
  if (!dir_.empty() && !std::getenv("ZELVO_KEEP_SOUND_SERVER_FOLDER")) fs::remove_all(dir_, ignored);
}

// ---------------------------------------------------------------------------

Recorder::Recorder(const std::string& server_address) {
  int error = 0;
  // If the monitor cannot be opened, no thread starts and running() stays false.
  pa_simple* stream = open_monitor(server_address, &error);
  if (!stream) return;
  thread_ = std::thread([this, stream] { run(stream); });
  // A fresh null sink first wakes up after its longest latency, two seconds;
  // until then its monitor hands over nothing, not even silence, and the
  // recording has no clock yet.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  // Waits for at least rate / 10 = 4410 samples, which is 100 ms of sound, or until 10 s have
  // passed.
  while (size() < SoundServer::rate / 10 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ok_ = size() >= SoundServer::rate / 10;
}

Recorder::~Recorder() {
  // stop_ is checked only between reads, so the join waits for the read in progress to return.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

// Each loop reads one 441-sample block and appends it under the lock. Arrival time minus the
// length of everything recorded gives a candidate origin. Example: 1323 samples (30 ms) arriving
// at T give T − 30 ms. Keeping the minimum keeps the least delayed arrival.
void Recorder::run(void* handle) {
  auto* stream = static_cast<pa_simple*>(handle);
  std::vector<float> block(SoundServer::rate / 100);
  while (!stop_) {
    int error = 0;
    if (pa_simple_read(stream, block.data(), block.size() * sizeof(float), &error) < 0) break;
    const auto arrival = Clock::now();
    std::lock_guard lock(mutex_);
    samples_.insert(samples_.end(), block.begin(), block.end());
    const auto recorded = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(samples_.size()) / SoundServer::rate));
    origin_ = std::min(origin_, arrival - recorded);
  }
  // A read error also ends the loop, so after it size() stops growing.
  pa_simple_free(stream);
}

std::size_t Recorder::size() const {
  std::lock_guard lock(mutex_);
  return samples_.size();
}

std::vector<float> Recorder::samples(std::size_t from, std::size_t to) const {
  std::lock_guard lock(mutex_);
  // to is clamped to the recording's size; an empty or inverted range gives an empty vector.
  to = std::min(to, samples_.size());
  if (from >= to) return {};
  return {samples_.begin() + static_cast<std::ptrdiff_t>(from), samples_.begin() + static_cast<std::ptrdiff_t>(to)};
}

Clock::time_point Recorder::time_of(std::size_t index) const {
  std::lock_guard lock(mutex_);
  return origin_ + std::chrono::duration_cast<Clock::duration>(
                       std::chrono::duration<double>(double(index) / SoundServer::rate));
}

std::size_t Recorder::index_at(Clock::time_point t) const {
  std::lock_guard lock(mutex_);
  // Covers times before the first sample and the case of no block yet, when origin_ is still the
  // maximum time point. Later times truncate, so 10.9 samples' worth gives index 10.
  if (t <= origin_) return 0;
  return static_cast<std::size_t>(std::chrono::duration<double>(t - origin_).count() * SoundServer::rate);
}

void Recorder::wait_until_recorded(Clock::time_point t) const {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    const std::size_t n = size();
    // n > 0 ensures origin_ has been set. time_of(n) is when the end of the recording was heard.
    // After 10 s the function returns without reporting that t was not reached.
    if (n > 0 && time_of(n) >= t) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// ---------------------------------------------------------------------------

double rms_db(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  to = std::min(to, samples.size());
  if (from >= to) return -200;
  double sum = 0;
  // Sums the squares in double. The mean's square root is converted with 20·log10, so a constant
  // 0.5 gives about -6.02 dBFS.
  for (std::size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
  const double rms = std::sqrt(sum / double(to - from));
  // Both an empty range and an RMS at or below 1e-10 give the -200 floor.
  return rms > 1e-10 ? 20 * std::log10(rms) : -200;
}

Span span_of(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  Span s;
  to = std::min(to, samples.size());
  for (std::size_t i = from; i < to; ++i) {
    // A sample counts only when its magnitude exceeds hearing_threshold. first takes the earliest
    // such index and last the latest.
    if (std::fabs(samples[i]) <= hearing_threshold) continue;
    if (!s.found) s.first = i;
    s.found = true;
    s.last = i;
  }
  // last is inclusive, hence last + 1. With nothing above the threshold, found stays false and
  // rms_db stays -200.
  if (s.found) s.rms_db = rms_db(samples, s.first, s.last + 1);
  return s;
}

void save_recording(const std::string& path, const std::vector<float>& samples, int rate) {
  std::ofstream out(path, std::ios::binary);
  auto u16 = [&](std::uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); };
  auto u32 = [&](std::uint32_t v) { u16(std::uint16_t(v & 0xffff)), u16(std::uint16_t(v >> 16)); };
  // Two bytes per 16-bit sample.
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out << "RIFF";
  // 36 is the header size after the RIFF size field, without the data bytes.
  u32(36 + bytes);
  out << "WAVEfmt ";
  // fmt chunk: size 16, PCM, one channel, the given rate, a byte rate of rate × 2, a block align
  // of 2 and 16 bits.
  u32(16), u16(1), u16(1), u32(std::uint32_t(rate)), u32(std::uint32_t(rate) * 2), u16(2), u16(16);
  out << "data";
  u32(bytes);
  // Samples are clamped to [-1, 1] and scaled by 32767, so 0.5 becomes 16384. The cast to uint16
  // keeps the two's-complement bit pattern that u16 writes low byte first.
  for (float x : samples) u16(static_cast<std::uint16_t>(std::int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767))));
}

}  // namespace zelvo::testing
