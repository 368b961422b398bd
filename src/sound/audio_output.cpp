// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/audio_output.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <utility>

namespace zelvo {

namespace {

// ---------------------------------------------------------------------------
// Silence. The game never writes to standard error, but Qt Multimedia warns
// about a missing sound server, a missing device or an underrun, partly in
// its own categories and partly as plain warnings from the audio back-end.
// The hooks below drop exactly those and pass every other message on to
// whatever handler was installed before; being process-wide hooks, they are
// installed once and chain to what they replace.

thread_local bool on_audio_thread = false;
QtMessageHandler previous_handler = nullptr;
QLoggingCategory::CategoryFilter previous_filter = nullptr;

void quiet_categories(QLoggingCategory* category) {
  if (previous_filter) previous_filter(category);
  if (std::strncmp(category->categoryName(), "qt.multimedia", 13) == 0) {
    for (QtMsgType t : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg}) category->setEnabled(t, false);
  }
}

bool is_audio_noise(const QMessageLogContext& context, const QString& message) {
  if (on_audio_thread) return true;
  if (context.category && std::strncmp(context.category, "qt.multimedia", 13) == 0) return true;
  return message.startsWith(QLatin1String("PulseAudioService")) ||
         message.startsWith(QLatin1String("No audio device detected"));
}

void quiet_handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg && is_audio_noise(context, message)) return;
  if (previous_handler) previous_handler(type, context, message);
}

void keep_multimedia_quiet() {
  static std::once_flag once;
  std::call_once(once, [] {
    previous_filter = QLoggingCategory::installFilter(quiet_categories);
    previous_handler = qInstallMessageHandler(quiet_handler);
  });
}

// ---------------------------------------------------------------------------
// Streams: one sound on its way out. They live on the audio thread.

class Stream : public QObject {
 public:
  using Finish = std::function<void(Stream*, bool)>;
  Stream(std::unique_ptr<QIODevice> source, const QAudioFormat& format, Finish finish, QObject* parent)
      : QObject(parent), source_(std::move(source)), format_(format), finish_(std::move(finish)) {}

  // Starts the sound; false if it cannot play.
  virtual bool begin() = 0;
  // Silent at once; the data is released.
  virtual void halt() = 0;
  // Called when the stream has played to its end: lets what the device still
  // buffers be heard, then goes away.
  virtual void retire() {
    halt();
    deleteLater();
  }

 protected:
  // Reports the end from the event loop, never from inside a signal of the
  // device, so that the receiver may stop or delete the stream at once.
  void report(bool played_to_end) {
    QMetaObject::invokeMethod(
        this, [this, played_to_end] { finish_(this, played_to_end); }, Qt::QueuedConnection);
  }

  std::unique_ptr<QIODevice> source_;
  QAudioFormat format_;

 private:
  Finish finish_;
};

// Pulls the data through a QAudioSink of the device.
//
// A sound server holds a new stream back until it has a start threshold of
// data (on PulseAudio, the buffer less one period: 125 ms of the 250 ms
// buffer). A sound shorter than that would wait, unheard, until the stream
// is taken down, and then come out late and cut. So the data is followed by
// a buffer's worth of silence: the threshold is always reached at once,
// whatever the sound's length, and the silence itself is never heard.
class SinkStream final : public Stream {
 public:
  SinkStream(const QAudioDevice& device, std::unique_ptr<QIODevice> source, const QAudioFormat& format,
             Finish finish, QObject* parent)
      : Stream(std::move(source), format, std::move(finish), parent), device_(device) {}
  ~SinkStream() override { halt(); }

  bool begin() override {
    const auto buffer_bytes = format_.bytesForDuration(buffer_us);
    const char silence = format_.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0';
    meter_ = std::make_unique<Meter>(source_.get(), buffer_bytes, silence, [this] { on_sound_taken(); });
    sink_ = new QAudioSink(device_, format_, this);
    sink_->setBufferSize(buffer_bytes);
    connect(sink_, &QAudioSink::stateChanged, this, &SinkStream::on_state);
    clock_.start();
    sink_->start(meter_.get());
    return sink_->error() == QAudio::NoError && sink_->state() != QAudio::StoppedState;
  }

  void halt() override {
    if (sink_) {
      sink_->disconnect(this);
      sink_->stop();
      delete sink_;  // before the source it reads from
      sink_ = nullptr;
    }
    meter_.reset();
    source_.reset();
  }

  void retire() override {
    const qint64 buffered_ms = sink_ ? format_.durationForBytes(static_cast<qint32>(sink_->bufferSize())) / 1000 : 0;
    QTimer::singleShot(static_cast<int>(buffered_ms) + 100, this, [this] {
      halt();
      deleteLater();
    });
  }

 private:
  void on_state(QAudio::State state) {
    if (!ended_ && state == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
      ended_ = true;
      report(false);
    }
  }

  // The device has taken the last of the sound; it may still hold up to a
  // buffer's worth, and a short sound fits in the buffer whole. The sound
  // has been heard once its own length has passed since it started, and the
  // server's start on top, so the end is reported then, not earlier. (The
  // device's own position cannot be used: its processed time runs well
  // behind. Nor can the idle state: it comes only after the silence.)
  void on_sound_taken() {
    if (ended_) return;
    ended_ = true;
    const qint64 remaining = format_.durationForBytes(static_cast<qint32>(meter_->sound_bytes())) / 1000 +
                             start_allowance_ms - clock_.elapsed();
    QTimer::singleShot(static_cast<int>(std::max<qint64>(0, remaining)), this, [this] { report(true); });
  }

  // The length of the server's buffer, and so of the silence after a sound.
  static constexpr qint64 buffer_us = 250'000;
  // What a stream takes to start on the server: measured at 10-25 ms on
  // PulseAudio and 20-45 ms on PipeWire's PulseAudio service. The wait ends
  // at most this much after the sound, never before it.
  static constexpr qint64 start_allowance_ms = 40;

  // Hands the source's data to the device, then `padding` bytes of silence,
  // and counts the sound's own bytes.
  class Meter final : public QIODevice {
   public:
    Meter(QIODevice* source, qint64 padding, char silence, std::function<void()> on_sound_taken)
        : source_(source), padding_(padding), silence_(silence), on_sound_taken_(std::move(on_sound_taken)) {
      open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 sound_bytes() const { return sound_bytes_; }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return source_->atEnd() && padding_ <= 0; }

   protected:
    qint64 readData(char* data, qint64 max_bytes) override {
      if (!source_->atEnd()) {
        const qint64 n = source_->read(data, max_bytes);
        if (n > 0) sound_bytes_ += n;
        // A source that has nothing yet but is not at its end (the music
        // renders on demand) is waited for, not padded.
        if (n != 0 || !source_->atEnd()) return n;
      }
      if (on_sound_taken_) std::exchange(on_sound_taken_, nullptr)();
      const qint64 n = std::min(max_bytes, padding_);
      if (n <= 0) return 0;
      std::memset(data, silence_, static_cast<std::size_t>(n));
      padding_ -= n;
      return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

   private:
    QIODevice* source_;
    qint64 padding_;
    char silence_;
    std::function<void()> on_sound_taken_;
    qint64 sound_bytes_ = 0;
  };

  QAudioDevice device_;
  std::unique_ptr<Meter> meter_;
  QAudioSink* sink_ = nullptr;
  QElapsedTimer clock_;
  bool ended_ = false;
};

// No device: consumes the data on a clock, `speed` times faster than it
// would sound, and ends when the data does.
class ClockStream final : public Stream {
 public:
  ClockStream(double speed, std::unique_ptr<QIODevice> source, const QAudioFormat& format, Finish finish,
              QObject* parent)
      : Stream(std::move(source), format, std::move(finish), parent), speed_(speed) {}

  bool begin() override {
    connect(&timer_, &QTimer::timeout, this, &ClockStream::tick);
    clock_.start();
    timer_.start(5);
    return true;
  }

  void halt() override {
    timer_.stop();
    source_.reset();
  }

 private:
  void tick() {
    if (!source_) return;
    const double bytes_per_ms = format_.bytesForDuration(1'000'000) * speed_ / 1000.0;
    const auto due = static_cast<qint64>(clock_.elapsed() * bytes_per_ms);
    char buffer[8192];
    while (consumed_ < due) {
      const qint64 n = source_->read(buffer, std::min<qint64>(sizeof buffer, due - consumed_));
      if (n <= 0) {
        if (source_->atEnd()) {
          timer_.stop();
          report(true);
        }
        return;
      }
      consumed_ += n;
    }
  }

  double speed_;
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 consumed_ = 0;
};

constexpr std::size_t lane_index(AudioOutput::Lane lane) { return static_cast<std::size_t>(lane); }

}  // namespace

// ---------------------------------------------------------------------------
// The worker: the audio thread's owner of every stream.

class AudioOutput::Worker : public QObject {
 public:
  Worker(bool simulated, double speed) : simulated_(simulated), speed_(speed) {}
  ~Worker() override { stop_all(); }

  void start(Lane lane, const QAudioFormat& format, const Source& make, Ended ended) {
    stop(lane);
    std::unique_ptr<QIODevice> source = make ? make() : nullptr;
    if (!source) return ended(false);

    auto finish = [this](Stream* s, bool played_to_end) { on_finish(s, played_to_end); };
    Stream* stream = nullptr;
    if (simulated_) {
      stream = new ClockStream(speed_, std::move(source), format, finish, this);
    } else {
      const QAudioDevice device = QMediaDevices::defaultAudioOutput();
      if (device.isNull() || !device.isFormatSupported(format)) return ended(false);
      stream = new SinkStream(device, std::move(source), format, finish, this);
    }
    if (!stream->begin()) {
      delete stream;
      return ended(false);
    }
    lanes_[lane_index(lane)] = {stream, std::move(ended)};
  }

  void stop(Lane lane) {
    Slot slot = std::exchange(lanes_[lane_index(lane)], {});
    if (!slot.stream) return;
    delete slot.stream;
    slot.ended(false);
  }

  bool active(Lane lane) const { return lanes_[lane_index(lane)].stream != nullptr; }

  void stop_all() {
    for (Lane lane : {Lane::wave, Lane::effect, Lane::music}) stop(lane);
  }

 private:
  struct Slot {
    Stream* stream = nullptr;
    Ended ended;
  };

  void on_finish(Stream* stream, bool played_to_end) {
    for (Slot& slot : lanes_) {
      if (slot.stream != stream) continue;
      Slot done = std::exchange(slot, {});
      if (played_to_end) {
        stream->retire();
      } else {
        stream->halt();
        stream->deleteLater();
      }
      done.ended(played_to_end);
      return;
    }
  }

  bool simulated_;
  double speed_;
  std::array<Slot, 3> lanes_;
};

// ---------------------------------------------------------------------------

std::shared_ptr<AudioOutput> AudioOutput::system() {
  return std::shared_ptr<AudioOutput>(new AudioOutput(Route::system, 1.0));
}

std::shared_ptr<AudioOutput> AudioOutput::silent() {
  return std::shared_ptr<AudioOutput>(new AudioOutput(Route::none, 1.0));
}

std::shared_ptr<AudioOutput> AudioOutput::simulated(double speed) {
  return std::shared_ptr<AudioOutput>(new AudioOutput(Route::simulated, speed > 0.0 ? speed : 1.0));
}

AudioOutput::AudioOutput(Route route, double speed) : route_(route) {
  keep_multimedia_quiet();
  // Qt's event loops need the application object; without one there is
  // nothing to play through.
  if (!QCoreApplication::instance()) route_ = Route::none;
  if (route_ == Route::none) return;

  thread_ = new QThread;
  thread_->setObjectName(QStringLiteral("zelvo-audio"));
  worker_ = new Worker(route_ == Route::simulated, speed);
  worker_->moveToThread(thread_);
  QMetaObject::invokeMethod(worker_, [] { on_audio_thread = true; }, Qt::QueuedConnection);
  thread_->start();
}

AudioOutput::~AudioOutput() {
  if (!thread_) return;
  run_blocking([this] {
    delete worker_;
    worker_ = nullptr;
  });
  thread_->quit();
  thread_->wait();
  delete thread_;
}

void AudioOutput::run_blocking(const std::function<void()>& job) {
  if (QThread::currentThread() == thread_)
    job();
  else
    QMetaObject::invokeMethod(worker_, job, Qt::BlockingQueuedConnection);
}

void AudioOutput::start(Lane lane, const QAudioFormat& format, Source source, Ended ended) {
  if (!worker_) {
    if (ended) ended(false);
    return;
  }
  if (!ended) ended = [](bool) {};
  QMetaObject::invokeMethod(
      worker_,
      [worker = worker_, lane, format, source = std::move(source), ended = std::move(ended)]() mutable {
        worker->start(lane, format, source, std::move(ended));
      },
      Qt::QueuedConnection);
}

void AudioOutput::stop(Lane lane) {
  if (!worker_) return;
  run_blocking([this, lane] { worker_->stop(lane); });
}

bool AudioOutput::active(Lane lane) {
  if (!worker_) return false;
  bool result = false;
  run_blocking([this, lane, &result] { result = worker_->active(lane); });
  return result;
}

}  // namespace zelvo
