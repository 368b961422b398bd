// SPDX-License-Identifier: GPL-3.0-or-later
#include "scaled_art.h"

#include <QMetaObject>
#include <QObject>

#include <cmath>
#include <set>

#include "art.h"
#include "artwork.h"
#include "zelvo_resources.h"

namespace zelvo {

namespace {
// The second element of a Key, telling paint() which painter a queued job needs.
enum Kind { bitmap_kind, piece_kind };
}

ScaledArt::ScaledArt() = default;

// stopping_ is set under the mutex so the waiting worker's predicate sees it; the thread is joined
// before members go, since work() uses this object.
ScaledArt::~ScaledArt() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

// The thread is started only on the first call; later calls only replace receiver_ and ready_.
void ScaledArt::paint_in_background(QObject* receiver, std::function<void()> ready) {
  receiver_ = receiver;
  ready_ = std::move(ready);
  // The figures are read here, once, so that the thread only paints.
  if (!glyphs_) glyphs_ = std::make_unique<art::Glyphs>(art::load_glyphs(res::figure_font_path()));
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
}

// Numbers 101..199 go to the board painter less 100 and 201..299 to the background painter less
// 200 (203 paints background 3); anything else gives a null image.
QImage ScaledArt::paint_bitmap(int number, double device_scale) {
  if (number > 100 && number < 200) return art::render_board(number - 100, device_scale);
  if (number > 200 && number < 300) return art::render_background(number - 200, device_scale);
  return {};
}

QImage ScaledArt::paint_piece(int number, double device_scale) {
  if (!glyphs_) glyphs_ = std::make_unique<art::Glyphs>(art::load_glyphs(res::figure_font_path()));
  return art::render_piece(*glyphs_, number, device_scale);
}

// Exactly scale 1 returns the built-in picture, whatever the dpr, and never touches the cache.
QPixmap ScaledArt::bitmap(int number, double scale, qreal dpr) {
  if (scale == 1.0) return artwork::bitmap(number);
  return cached(bitmap_kind, number, scale, dpr);
}

QPixmap ScaledArt::piece(int number, double scale, qreal dpr) {
  if (scale == 1.0) return artwork::piece(number);
  return cached(piece_kind, number, scale, dpr);
}

QPixmap ScaledArt::cached(int kind, int number, double scale, qreal dpr) {
  // A dpr below 1 counts as 1; scale 1.5 at dpr 2 gives device scale 3.0 and key scale 3000, so
  // sizes differing by less than a thousandth share an entry.
  const double device_scale = scale * std::max<qreal>(dpr, 1.0);
  const long key_scale = std::lround(device_scale * 1000);
  const Key key{key_scale, kind, number};
  if (auto found = cache_.find(key); found != cache_.end()) return found->second;
  const Job job{key, device_scale, dpr};
  if (!receiver_) {
    QPixmap pixmap = QPixmap::fromImage(paint(job));
    pixmap.setDevicePixelRatio(std::max<qreal>(dpr, 1.0));
    keep(key, pixmap);
    return pixmap;
  }
  // Set on every request, so the worker skips queued jobs of any size asked for earlier.
  wanted_scale_ = key_scale;
  // queued_ keeps a key from being queued twice while its painting is pending.
  if (queued_.insert(key).second) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(job);
    }
    wake_.notify_one();
  }
  return stand_in(kind, number, device_scale, dpr);
}

QImage ScaledArt::paint(const Job& job) {
  const auto [key_scale, kind, number] = job.key;
  return kind == bitmap_kind ? paint_bitmap(number, job.device_scale) : paint_piece(number, job.device_scale);
}

void ScaledArt::keep(const Key& key, QPixmap pixmap) {
  // Sizes other than this one and the one before it are no longer shown.
  const long key_scale = std::get<0>(key);
  std::set<long> sizes;
  for (const auto& [k, kept] : cache_) sizes.insert(std::get<0>(k));
  if (sizes.size() >= 2 && !sizes.contains(key_scale)) {
    // With sizes {1500, 2000}, last 2000 and 2500 arriving, 1500 is dropped; had 1500 been last,
    // 2000 would go.
    const long oldest = *sizes.begin() == last_scale_ ? *sizes.rbegin() : *sizes.begin();
    std::erase_if(cache_, [oldest](const auto& entry) { return std::get<0>(entry.first) == oldest; });
  }
  last_scale_ = key_scale;
  cache_.insert_or_assign(key, std::move(pixmap));
}

QPixmap ScaledArt::stand_in(int kind, int number, double device_scale, qreal dpr) {
  const QPixmap normal = kind == bitmap_kind ? artwork::bitmap(number) : artwork::piece(number);
  if (normal.isNull()) return normal;
  // A 60 × 60 picture at device scale 1.5 becomes 90 × 90, and the dpr brings its
  // device-independent size back to normal times scale.
  const QSize size(static_cast<int>(std::lround(normal.width() * device_scale)),
                   static_cast<int>(std::lround(normal.height() * device_scale)));
  QPixmap enlarged = normal.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  enlarged.setDevicePixelRatio(std::max<qreal>(dpr, 1.0));
  return enlarged;
}

void ScaledArt::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      // The job is taken under the lock but painted outside it, so new requests are not held up.
      job = jobs_.front();
      jobs_.pop_front();
    }
    // A size the window has already left is not worth painting.
    QImage image;
    if (std::get<0>(job.key) == wanted_scale_.load()) image = paint(job);
    // Skipped jobs still post back, so queued_ empties; the posted lambda runs on the receiver's
    // thread, the only one touching queued_ and cache_.
    QMetaObject::invokeMethod(
        receiver_,
        [this, job, image = std::move(image)] {
          queued_.erase(job.key);
          if (!image.isNull()) {
            QPixmap pixmap = QPixmap::fromImage(image);
            pixmap.setDevicePixelRatio(std::max<qreal>(job.dpr, 1.0));
            keep(job.key, std::move(pixmap));
          }
          if (queued_.empty() && ready_) ready_();
        },
        Qt::QueuedConnection);
  }
}

}  // namespace zelvo
