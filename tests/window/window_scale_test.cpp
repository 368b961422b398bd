// SPDX-License-Identifier: GPL-3.0-or-later
// The board window at its larger sizes, on an offscreen screen of 1920 x
// 1200: every square takes the pointer over the whole of its scaled
// rectangle, tells assistive technology that rectangle, and a drop near a
// square's corner plays; a free window centres its scene and follows the
// window's size.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board_picture.h"
#include "board_window.h"
#include "game/game.h"
#include "game/headless_ports.h"
#include "qt_ports.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

int sq(const char* name) { return (8 - (name[1] - '0')) * 8 + (name[0] - 'a'); }

class ScaledWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    dir_ = fs::temp_directory_path() / ("zelvo_scale_test_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  void TearDown() override {
    stop();
    fs::remove_all(dir_);
  }

  void start(const std::string& settings) {
    stop();
    std::ofstream(dir_ / "zelvosatranc.ini") << "[ZELVO SATRANC]\r\n" << settings;
    platform_ = std::make_unique<QtPlatform>(dir_.string());
    game_ = std::make_unique<Game>(platform_.get(), nullptr, &sound_, &music_);
    window_ = std::make_unique<BoardWindow>(*game_, *platform_);
    window_->load();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  void stop() {
    window_.reset();
    game_.reset();
    platform_.reset();
  }

  BoardPicture* board() const { return window_->board_picture(); }

  std::array<QRect, 64> cells() const {
    std::array<QRect, 64> out;
    for (int i = 0; i < 64; ++i) out[static_cast<std::size_t>(i)] = board()->cell_rect(i);
    return out;
  }

  fs::path dir_;
  RecordingSoundPlayer sound_;
  RecordingMusicPlayer music_;
  std::unique_ptr<QtPlatform> platform_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<BoardWindow> window_;
};

TEST_F(ScaledWindow, SquaresTakeThePointerOverTheirScaledRectangles) {
  start("");
  const std::array<QRect, 64> normal = cells();
  const QSize normal_client = window_->client_area()->size();
  const QSize normal_ruler = window_->ruler_label(RulerSide::top, 0)->size();

  const struct {
    const char* scale;
    double factor;
  } cases[] = {{"150", 1.5}, {"200", 2.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    start(std::string("Scale=") + c.scale + "\r\n");
    const SceneScale scale = window_->scene_scale();
    EXPECT_EQ(scale.factor, c.factor);
    EXPECT_EQ(window_->client_area()->size(), scale.size(normal_client));
    EXPECT_EQ(window_->ruler_label(RulerSide::top, 0)->size(), scale.size(normal_ruler));
    // Fixed, and it fits the screen.
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
    EXPECT_TRUE(window_->screen()->availableGeometry().contains(window_->frameGeometry()));

    for (int i = 0; i < 64; ++i) {
      const QRect cell = board()->cell_rect(i);
      EXPECT_EQ(cell, scale.rect(normal[static_cast<std::size_t>(i)])) << i;
      // Every corner of the square is that square, and the cells tile.
      for (const QPoint corner : {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight()})
        EXPECT_EQ(board()->square_at(board()->inside()->mapToGlobal(corner)), i) << i;
      if (i % 8 < 7) {
        EXPECT_EQ(board()->cell_rect(i + 1).left(), cell.right() + 1) << i;
      }
      // Assistive technology is told the square as it is shown.
      QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(board()->square(i));
      ASSERT_NE(a11y, nullptr);
      EXPECT_EQ(a11y->rect(), QRect(board()->inside()->mapToGlobal(cell.topLeft()), cell.size())) << i;
    }

    // Picked up just inside e2's top-left corner, dropped just inside e4's
    // bottom-right one: the move is played and the computer answers.
    SquareView* e2 = board()->square(sq("e2"));
    SquareView* e4 = board()->square(sq("e4"));
    const QPoint press = e2->cell().topLeft() - e2->pos() + QPoint(1, 1);
    const QPoint release = e4->cell().bottomRight() - e4->pos() - QPoint(1, 1);
    QTest::mouseMove(e2, press);
    QTest::mousePress(e2, Qt::LeftButton, {}, press);
    // The piece goes with the hand; its square shows empty meanwhile.
    QTest::mouseMove(e4, release);
    ASSERT_NE(board()->carried_piece(), nullptr);
    EXPECT_TRUE(e2->lifted());
    EXPECT_EQ(board()->carried_piece()->size(), e2->pixmap().deviceIndependentSize().toSize());
    QTest::mouseRelease(e4, Qt::LeftButton, {}, release);
    EXPECT_EQ(game_->view_model().ply_counter, 2);
    board()->finish_glide();
    EXPECT_EQ(board()->carried_piece(), nullptr);
    EXPECT_FALSE(e2->lifted());
  }
}

TEST_F(ScaledWindow, RefusedDropPutsThePieceBack) {
  start("Scale=200\r\n");
  SquareView* e2 = board()->square(sq("e2"));
  SquareView* e5 = board()->square(sq("e5"));
  const QPixmap picture = e2->pixmap();
  QTest::mouseMove(e2, e2->rect().center());
  QTest::mousePress(e2, Qt::LeftButton, {}, e2->rect().center());
  QTest::mouseMove(e5, e5->rect().center());
  QTest::mouseRelease(e5, Qt::LeftButton, {}, e5->rect().center());
  EXPECT_EQ(game_->view_model().ply_counter, 0);
  EXPECT_FALSE(e2->lifted());
  EXPECT_EQ(e2->pixmap().toImage(), picture.toImage());
  EXPECT_EQ(board()->carried_piece(), nullptr);
}

TEST_F(ScaledWindow, FreeWindowCentresItsSceneAndFollowsTheWindow) {
  start("Scale=0\r\n");
  // It opens at the normal size, and can grow.
  EXPECT_EQ(window_->scene_scale().factor, 1.0);
  EXPECT_NE(window_->minimumSize(), window_->maximumSize());
  window_->resize(1600, 1150);
  QTRY_VERIFY_WITH_TIMEOUT(window_->scene_scale().factor > 1.9, 20000);
  const QRect area = window_->client_area()->rect();
  const QRect box = board()->geometry();
  // The board keeps its place in the scene: centred across, as it stands
  // in the normal window.
  const SceneScale scale = window_->scene_scale();
  const int scene_left = (area.width() - scale.at(BoardWindow::client_width)) / 2;
  EXPECT_EQ(box.left(), scene_left + scale.at(24));
  EXPECT_EQ(box.size(), scale.size(QSize(484, 484)));
  // A drop still plays.
  SquareView* e2 = board()->square(sq("e2"));
  SquareView* e4 = board()->square(sq("e4"));
  QTest::mouseMove(e2, e2->rect().center());
  QTest::mousePress(e2, Qt::LeftButton, {}, e2->rect().center());
  QTest::mouseMove(e4, e4->rect().center());
  QTest::mouseRelease(e4, Qt::LeftButton, {}, e4->rect().center());
  EXPECT_EQ(game_->view_model().ply_counter, 2);
}

}  // namespace
}  // namespace zelvo

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZELVO_OFFSCREEN_SCREENS);
  // The window as the tests know it, whatever the machine's language;
  // a test that wants English chooses it from the menu.
  qputenv("LANGUAGE", "tr");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
