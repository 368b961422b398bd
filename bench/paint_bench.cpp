// SPDX-License-Identifier: GPL-3.0-or-later
// The board window's painting at its normal size, at twice it, and filling
// a 3840 x 2160 screen: the whole scene, one step of a carried piece (what
// the step makes the window paint again), and the pictures a new size needs
// painted once.
#include <QApplication>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board_picture.h"
#include "board_window.h"
#include "game/game.h"
#include "game/headless_ports.h"
#include "qt_ports.h"
#include "scaled_art.h"

namespace {

namespace fs = std::filesystem;

// The three sizes: Scale=100, Scale=200, and a free window the size of a
// 4K screen.
struct Size {
  const char* scale;
  int width, height;  // 0: the window's own
};
constexpr Size sizes[] = {{"100", 0, 0}, {"200", 0, 0}, {"0", 3840, 2160}};

// A window of one size, with its own settings folder.
class Scene {
 public:
  explicit Scene(const Size& size) {
    dir_ = fs::temp_directory_path() / ("zelvo_paint_bench_" + std::string(size.scale) + "_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "zelvosatranc.ini") << "[ZELVO SATRANC]\r\nScale=" << size.scale << "\r\n";
    platform_ = std::make_unique<zelvo::QtPlatform>(dir_.string());
    game_ = std::make_unique<zelvo::Game>(platform_.get(), nullptr, &sound_, &music_);
    window_ = std::make_unique<zelvo::BoardWindow>(*game_, *platform_);
    window_->load();
    window_->show();
    if (size.width > 0) window_->resize(size.width, size.height);
    settle();
  }

  ~Scene() {
    window_.reset();
    game_.reset();
    platform_.reset();
    fs::remove_all(dir_);
  }

  // Lets the window reach its size and paint everything pending.
  void settle() {
    // The sharp pictures of a new size are painted on a thread of their own.
    while (window_ && window_->pictures_pending()) {
      QApplication::processEvents();
      QThread::msleep(20);
    }
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QThread::msleep(40);
    }
    QApplication::processEvents();
  }

  zelvo::BoardWindow& window() { return *window_; }

  // Presses on a square, so that its piece goes with the pointer.
  void pick_up(int index) {
    QWidget* square = window_->board_picture()->square(index);
    const QPoint local = square->rect().center();
    const QPoint global = square->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(square, &press);
    pressed_ = square;
    at_ = global;
  }

  // One step of the pointer with the button down, then the painting it
  // causes.
  void step(QPoint by) {
    at_ += by;
    const QPoint local = pressed_->mapFromGlobal(at_);
    QMouseEvent move(QEvent::MouseMove, local, local, at_, Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(pressed_, &move);
    QApplication::processEvents();
  }

 private:
  fs::path dir_;
  zelvo::RecordingSoundPlayer sound_;
  zelvo::RecordingMusicPlayer music_;
  std::unique_ptr<zelvo::QtPlatform> platform_;
  std::unique_ptr<zelvo::Game> game_;
  std::unique_ptr<zelvo::BoardWindow> window_;
  QWidget* pressed_ = nullptr;
  QPoint at_;
};

void label(benchmark::State& state, zelvo::BoardWindow& window) {
  const QSize area = window.client_area()->size();
  state.SetLabel(std::to_string(area.width()) + "x" + std::to_string(area.height()) + " scale " +
                 std::to_string(window.scene_scale().factor).substr(0, 4));
}

// The whole client area painted from nothing.
void BM_FullScene(benchmark::State& state) {
  Scene scene(sizes[state.range(0)]);
  QWidget* area = scene.window().client_area();
  QImage image(area->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    area->render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  label(state, scene.window());
}
BENCHMARK(BM_FullScene)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// One pointer step with a piece in the hand: the window repaints where the
// piece was and where it is now.
void BM_DragStep(benchmark::State& state) {
  Scene scene(sizes[state.range(0)]);
  scene.pick_up(52);  // e2
  int n = 0;
  for (auto _ : state) {
    // Back and forth, so the piece stays over the board.
    const int leg = (n++ / 20) % 2;
    scene.step(QPoint(leg == 0 ? 3 : -3, -2 + 4 * leg));
  }
  label(state, scene.window());
}
BENCHMARK(BM_DragStep)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The pictures one new size needs: the board, the background and the
// twelve pieces of a set, at 2 and at the scale a 4K screen gives.
void BM_PaintArtForNewSize(benchmark::State& state) {
  const double scale = state.range(0) / 100.0;
  zelvo::ScaledArt art;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zelvo::ScaledArt::paint_bitmap(101, scale));
    benchmark::DoNotOptimize(zelvo::ScaledArt::paint_bitmap(201, scale));
    for (int piece = 0; piece < 12; ++piece) benchmark::DoNotOptimize(art.paint_piece(piece, scale));
  }
  state.SetLabel("scale " + std::to_string(scale).substr(0, 4));
}
BENCHMARK(BM_PaintArtForNewSize)
    ->Arg(150)
    ->Arg(200)
    ->Arg(385)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  // Painting needs no screen: the offscreen platform paints the same pixels,
  // on a screen large enough for every size.
  const fs::path screens = fs::temp_directory_path() / ("zelvo_paint_bench_screen_" + std::to_string(::getpid()) + ".json");
  std::ofstream(screens) << R"({ "screens": [ { "name": "4k", "x": 0, "y": 0, "width": 3840, "height": 2160,)"
                         << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })";
  const std::string platform = "offscreen:configfile=" + screens.string();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove(screens);
  return 0;
}
