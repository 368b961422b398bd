// SPDX-License-Identifier: GPL-3.0-or-later
// "ResimÇek" in a Wayland session, where the screen cannot be read
// directly, so the command asks the screenshot portal. The portal is a small
// fake service on a private session bus that this test's command line starts
// (dbus-run-session), not a stand-in inside the program. Qt's offscreen
// platform stands in for the screen; WAYLAND_DISPLAY marks the session.

#include "capture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

namespace zelvo {
namespace {

class PortalCapture : public testing::Test {
 protected:
  void SetUp() override {
    if (!QDBusConnection::sessionBus().isConnected())
      GTEST_SKIP() << "no session bus: run under dbus-run-session";
    ASSERT_TRUE(dir_.isValid());
    qputenv("WAYLAND_DISPLAY", "wayland-zelvo-test");
  }
  void TearDown() override {
    qunsetenv("WAYLAND_DISPLAY");
    if (portal_.state() != QProcess::NotRunning) {
      portal_.kill();
      portal_.waitForFinished();
    }
    wait_for_service(false);
  }

  // Starts the fake portal in `mode` and waits until it owns its name.
  void start_portal(const QString& mode) {
    portal_.start(QStringLiteral(ZELVO_FAKE_PORTAL), {mode, dir_.filePath(QStringLiteral("portal.png"))});
    ASSERT_TRUE(portal_.waitForStarted());
    ASSERT_TRUE(wait_for_service(true)) << "the fake portal did not appear on the bus";
  }
  static bool wait_for_service(bool present) {
    QElapsedTimer clock;
    clock.start();
    auto* bus = QDBusConnection::sessionBus().interface();
    while (clock.elapsed() < 5000) {
      if (bus->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop")).value() == present) return true;
      QThread::msleep(20);
    }
    return false;
  }

  // Runs the command; the save dialog answers with ekran.bmp in the folder.
  void run() {
    ScreenCaptureCommand command([&](QWidget*, const QString&, const QString&) {
      ++dialogs_;
      return dir_.filePath(QStringLiteral("ekran.bmp"));
    });
    command.set_wait(std::chrono::milliseconds(0));
    command.set_notice([&](QWidget*, const QString& text) { notices_.push_back(text); });
    command.run(nullptr);
  }
  QString bitmap() const { return dir_.filePath(QStringLiteral("ekran.bmp")); }

  QTemporaryDir dir_;
  QProcess portal_;
  int dialogs_ = 0;
  QStringList notices_;
};

TEST_F(PortalCapture, ThePortalsPictureIsSavedAsBitmap) {
  start_portal(QStringLiteral("grant"));
  run();
  EXPECT_EQ(dialogs_, 1);
  EXPECT_TRUE(notices_.isEmpty());
  QImage saved(bitmap(), "BMP");
  ASSERT_FALSE(saved.isNull()) << "no bitmap written";
  EXPECT_EQ(saved.size(), QSize(40, 30));
  EXPECT_EQ(saved.pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(saved.pixel(20, 15), qRgb(200, 30, 60));
  portal_.waitForReadyRead(1000);
  EXPECT_TRUE(portal_.readAllStandardOutput().startsWith("asked zelvo"));
}

TEST_F(PortalCapture, OutsideWaylandTheScreenIsReadDirectly) {
  qunsetenv("WAYLAND_DISPLAY");
  start_portal(QStringLiteral("grant"));
  run();
  EXPECT_EQ(dialogs_, 1);
  const QImage saved(bitmap(), "BMP");
  ASSERT_FALSE(saved.isNull());
  EXPECT_NE(saved.size(), QSize(40, 30));
  EXPECT_FALSE(portal_.waitForReadyRead(200)) << "the portal was asked";
}

TEST_F(PortalCapture, NoPictureWritesNothingAndSaysWhy) {
  struct Case {
    std::optional<QString> mode;  // none: no portal on the bus
    QString said;
  };
  const Case cases[] = {
      {QStringLiteral("cancel"), QStringLiteral("iptal edildi")},
      {QStringLiteral("refuse"), QStringLiteral("vermedi")},
      {std::nullopt, QStringLiteral("hizmeti yok")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode.value_or(QStringLiteral("no portal")).toStdString());
    if (c.mode) start_portal(*c.mode);
    dialogs_ = 0;
    notices_.clear();
    run();
    EXPECT_EQ(dialogs_, 0);
    ASSERT_EQ(notices_.size(), 1);
    EXPECT_TRUE(notices_[0].contains(c.said)) << notices_[0].toStdString();
    EXPECT_TRUE(notices_[0].contains(QStringLiteral("hiçbir dosya yazılmadı")));
    EXPECT_FALSE(QFile::exists(bitmap()));
    TearDown();
    qputenv("WAYLAND_DISPLAY", "wayland-zelvo-test");
  }
}

}  // namespace
}  // namespace zelvo

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
