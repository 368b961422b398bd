// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board, background and piece pictures at the size the window shows
// them. At the normal size they are the built-in pictures (artwork.h); at
// any other they are painted once by the same painters at that size and
// kept, so a larger window is as sharp as the normal one and never shows a
// stretched bitmap. The pictures of the last two sizes are kept; a third
// size drops the oldest.

#include <QImage>
#include <QPixmap>

#include <map>
#include <memory>
#include <tuple>

namespace zelvo::art {
struct Glyphs;
}

namespace zelvo {

class ScaledArt {
 public:
  ScaledArt();
  ~ScaledArt();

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
  QPixmap cached(int kind, int number, double scale, qreal dpr);

  std::unique_ptr<art::Glyphs> glyphs_;
  using Key = std::tuple<long, int, int>;  // device scale in thousandths, kind, number
  std::map<Key, QPixmap> cache_;
  long last_scale_ = 0;  // the size asked for last, kept when a third comes
};

}  // namespace zelvo
