// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in pictures: each one there, at its exact size in both
// renderings, and fit for the board it goes on.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <set>
#include <vector>

#include "zelvo_resources.h"

namespace {

using namespace zelvo::res;

// Size as the window sees it, whichever rendering backs the pixmap.
QSize logical(const QPixmap& p) { return p.deviceIndependentSize().toSize(); }

void expect_both_renderings(const QPixmap& normal, const QPixmap& sharp, QSize size, const char* what) {
  ASSERT_FALSE(normal.isNull()) << what;
  ASSERT_FALSE(sharp.isNull()) << what << " at double size";
  EXPECT_EQ(normal.size(), size) << what;
  EXPECT_EQ(normal.devicePixelRatio(), 1.0) << what;
  EXPECT_EQ(sharp.size(), size * 2) << what << " at double size";
  EXPECT_EQ(sharp.devicePixelRatio(), 2.0) << what << " at double size";
  EXPECT_EQ(logical(sharp), size) << what << " at double size";
}

double lightness(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

// Median lightness of the opaque pixels of a figure: its body, whatever
// colour its outline and inner lines have.
double figure_lightness(const QImage& img) {
  std::vector<double> v;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb c = img.pixel(x, y);
      if (qAlpha(c) >= 250) v.push_back(lightness(c));
    }
  if (v.empty()) return -1;
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

int opaque_pixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) >= 128;
  return n;
}

TEST(Boards, SizesAndLightTopLeftSquare) {
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    const int side = n <= 3 ? 480 : 483;
    expect_both_renderings(board(n), board(n, 2.0), QSize(side, side), "board");
    // Middle of a8 and of b8: a8 is the light one. The wide-framed boards
    // have their squares from pixel 27, the thin-framed ones from about 7.
    const QImage img = board(n).toImage();
    const int first = n <= 3 ? 36 : 54, step = n <= 3 ? 59 : 54;
    EXPECT_GT(lightness(img.pixel(first, first)), lightness(img.pixel(first + step, first)) + 30);
    EXPECT_GT(lightness(img.pixel(first, first)), lightness(img.pixel(first, first + step)) + 30);
  }
  EXPECT_TRUE(board(0).isNull());
  EXPECT_TRUE(board(8).isNull());
  EXPECT_TRUE(board(8, 2.0).isNull());
}

TEST(Backgrounds, SizesAndPlainBlack) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    expect_both_renderings(background(n), background(n, 2.0), QSize(1024, 768), "background");
  }
  const QImage black = background(4).toImage();
  for (QPoint p : {QPoint(0, 0), QPoint(537, 548), QPoint(1023, 767)}) EXPECT_EQ(black.pixel(p) & 0xffffff, 0u);
  // The others are pictures, not flat colour: many colours along a line.
  for (int n = 1; n <= 3; ++n) {
    const QImage img = background(n).toImage();
    std::set<QRgb> colours;
    for (int x = 0; x < 1024; ++x) colours.insert(img.pixel(x, 300));
    EXPECT_GT(colours.size(), 50u) << n;
  }
  EXPECT_TRUE(background(0).isNull());
  EXPECT_TRUE(background(5).isNull());
}

TEST(Pieces, SizesTransparencyAndSides) {
  const int sizes[5] = {48, 60, 32, 48, 60};
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    const int side = sizes[i / 12];
    expect_both_renderings(piece(i), piece(i, 2.0), QSize(side, side), "piece");
    for (const QImage& img : {piece(i).toImage(), piece(i, 2.0).toImage()}) {
      ASSERT_TRUE(img.hasAlphaChannel());
      const int e = img.width() - 1;
      for (QPoint corner : {QPoint(0, 0), QPoint(e, 0), QPoint(0, e), QPoint(e, e)}) EXPECT_EQ(qAlpha(img.pixel(corner)), 0);
      // A figure, not an empty picture, and not a filled square either.
      const int area = img.width() * img.height();
      EXPECT_GT(opaque_pixels(img), area / 10);
      EXPECT_LT(opaque_pixels(img), area * 2 / 3);
    }
  }
  // Even pictures are the computer's dark figures, odd ones the user's
  // light figures of the same kind.
  for (int i = 0; i < 60; i += 2) {
    SCOPED_TRACE(i);
    EXPECT_LT(figure_lightness(piece(i).toImage()) + 40, figure_lightness(piece(i + 1).toImage()));
  }
  EXPECT_TRUE(piece(-1).isNull());
  EXPECT_TRUE(piece(60).isNull());
}

TEST(Pieces, KingsAreTallerThanPawns) {
  for (int set = 0; set < 5; ++set) {
    SCOPED_TRACE(set + 1);
    auto height = [](const QImage& img) {
      int top = img.height(), bottom = -1;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (qAlpha(img.pixel(x, y)) >= 128) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
      return bottom - top;
    };
    EXPECT_GT(height(piece(set * 12 + 11).toImage()), height(piece(set * 12 + 1).toImage()));
    EXPECT_GT(height(piece(set * 12 + 10).toImage()), height(piece(set * 12 + 0).toImage()));
  }
}

TEST(DragIcons, SizesAndArrowHotSpot) {
  for (int k = 0; k <= 6; ++k) {
    SCOPED_TRACE(k);
    expect_both_renderings(drag_icon_user(k), drag_icon_user(k, 2.0), QSize(32, 32), "ico");
    if (k < 6) {
      expect_both_renderings(drag_icon_comp(k), drag_icon_comp(k, 2.0), QSize(32, 32), "iconn");
      // User figures are light with a dark rim, computer figures dark.
      EXPECT_LT(figure_lightness(drag_icon_comp(k).toImage()) + 40, figure_lightness(drag_icon_user(k).toImage()));
    }
  }
  EXPECT_TRUE(drag_icon_comp(6).isNull());
  EXPECT_TRUE(drag_icon_user(7).isNull());
  EXPECT_TRUE(drag_icon_user(-1).isNull());

  EXPECT_EQ(arrow_hotspot(), QPoint(6, 7));
  // The arrow's tip is on the hot spot: nothing above it or to its left.
  const QImage arrow = drag_icon_user(6).toImage();
  EXPECT_GT(qAlpha(arrow.pixel(6, 7)), 128);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (y < 7 || x < 6) {
        EXPECT_EQ(qAlpha(arrow.pixel(x, y)), 0) << x << "," << y;
      }
}

TEST(ProgramIconAndAbout, Sizes) {
  const QIcon icon = program_icon();
  ASSERT_FALSE(icon.isNull());
  for (int s : {16, 32, 48, 256}) EXPECT_EQ(icon.pixmap(QSize(s, s)).size(), QSize(s, s));
  expect_both_renderings(about_picture(), about_picture(2.0), QSize(222, 224), "about picture");
}

// At 16 pixels the icon is drawn for its size, not scaled down: hard
// edges only, every pixel clear or opaque, and the knight's white body
// stands out from the tile.
TEST(ProgramIconAndAbout, SixteenPixelIconHasHardEdges) {
  const QImage icon = program_icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(icon.size(), QSize(16, 16));
  int white = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const QRgb p = icon.pixel(x, y);
      EXPECT_TRUE(qAlpha(p) == 0 || qAlpha(p) == 255) << x << "," << y;
      if (qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 230) ++white;
    }
  EXPECT_GT(white, 40);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
