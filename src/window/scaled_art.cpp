// SPDX-License-Identifier: GPL-3.0-or-later
#include "scaled_art.h"

#include <cmath>
#include <set>

#include "art.h"
#include "artwork.h"
#include "zelvo_resources.h"

namespace zelvo {

namespace {
enum Kind { bitmap_kind, piece_kind };
}

ScaledArt::ScaledArt() = default;
ScaledArt::~ScaledArt() = default;

QImage ScaledArt::paint_bitmap(int number, double device_scale) {
  if (number > 100 && number < 200) return art::render_board(number - 100, device_scale);
  if (number > 200 && number < 300) return art::render_background(number - 200, device_scale);
  return {};
}

QImage ScaledArt::paint_piece(int number, double device_scale) {
  if (!glyphs_) glyphs_ = std::make_unique<art::Glyphs>(art::load_glyphs(res::figure_font_path()));
  return art::render_piece(*glyphs_, number, device_scale);
}

QPixmap ScaledArt::bitmap(int number, double scale, qreal dpr) {
  if (scale == 1.0) return artwork::bitmap(number);
  return cached(bitmap_kind, number, scale, dpr);
}

QPixmap ScaledArt::piece(int number, double scale, qreal dpr) {
  if (scale == 1.0) return artwork::piece(number);
  return cached(piece_kind, number, scale, dpr);
}

QPixmap ScaledArt::cached(int kind, int number, double scale, qreal dpr) {
  const double device_scale = scale * std::max<qreal>(dpr, 1.0);
  const long key_scale = std::lround(device_scale * 1000);
  const Key key{key_scale, kind, number};
  if (auto found = cache_.find(key); found != cache_.end()) return found->second;

  // Sizes other than this one and the one before it are no longer shown.
  std::set<long> sizes;
  for (const auto& [k, pixmap] : cache_) sizes.insert(std::get<0>(k));
  if (sizes.size() >= 2 && !sizes.contains(key_scale)) {
    const long oldest = *sizes.begin() == last_scale_ ? *sizes.rbegin() : *sizes.begin();
    std::erase_if(cache_, [oldest](const auto& entry) { return std::get<0>(entry.first) == oldest; });
  }
  last_scale_ = key_scale;

  const QImage image = kind == bitmap_kind ? paint_bitmap(number, device_scale) : paint_piece(number, device_scale);
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(std::max<qreal>(dpr, 1.0));
  cache_.emplace(key, pixmap);
  return pixmap;
}

}  // namespace zelvo
