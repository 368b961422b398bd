// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board, background and piece pictures at the size the window shows
// them. At the normal size they are the built-in pictures (artwork.h); at
// any other they are painted once by the same painters at that size and
// kept, so a larger window is as sharp as the normal one and never shows a
// stretched bitmap. The pictures of the last two sizes are kept; a third
// size drops the oldest.
//
// Painting a new size takes seconds on a large screen, so once the window
// has said where to hear of it (paint_in_background), a missing size is
// painted on a thread of its own: meanwhile the normal pictures stand in,
// smoothly enlarged, and the window is told when the sharp ones are ready.

#include <QImage>
#include <QPixmap>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>

class QObject;

namespace zelvo::art {
struct Glyphs;
}

namespace zelvo {

class ScaledArt {
 public:
  ScaledArt();
  ~ScaledArt();
  ScaledArt(const ScaledArt&) = delete;
  ScaledArt& operator=(const ScaledArt&) = delete;

  // From now on a missing size is painted apart; `ready` runs on
  // `receiver`'s thread once every picture asked for has been painted.
  // Without it (tests, the benchmark) a missing size is painted at once.
  void paint_in_background(QObject* receiver, std::function<void()> ready);
  // Whether pictures asked for are still being painted.
  bool painting() const { return !queued_.empty(); }

  // `scale` is the scene's (1 = normal size), `dpr` the screen's device
  // pixel ratio; the pixmap's device-independent size is the normal size
  // times `scale`. Null for an unknown number.
  QPixmap bitmap(int number, double scale, qreal dpr);  // boards 101..107, backgrounds 201..204
  QPixmap piece(int number, double scale, qreal dpr);   // 0..59

  // The painters alone, at `device_scale` device pixels per normal pixel:
  // what a new size costs (the benchmark measures them).
  static QImage paint_bitmap(int number, double device_scale);
  QImage paint_piece(int number, double device_scale);

 private:
  using Key = std::tuple<long, int, int>;  // device scale in thousandths, kind, number
  struct Job {
    Key key;
    double device_scale;
    qreal dpr;
  };

  QPixmap cached(int kind, int number, double scale, qreal dpr);
  QImage paint(const Job& job);
  void keep(const Key& key, QPixmap pixmap);
  static QPixmap stand_in(int kind, int number, double device_scale, qreal dpr);
  void work();

  std::unique_ptr<art::Glyphs> glyphs_;
  std::map<Key, QPixmap> cache_;
  long last_scale_ = 0;  // the size asked for last, kept when a third comes

  // The painting thread and what it shares with the window's thread.
  QObject* receiver_ = nullptr;
  std::function<void()> ready_;
  std::set<Key> queued_;  // asked for and not yet kept (window's thread only)
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::atomic<long> wanted_scale_{0};  // older sizes still queued are skipped
  std::thread worker_;
};

}  // namespace zelvo
