// SPDX-License-Identifier: GPL-3.0-or-later
// The capture on Qt's minimal platform, which grants no screen picture, as
// some Wayland sessions do, and with no screenshot portal to ask: the command
// must end asking for no file and writing nothing.

#include "capture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace zelvo {
namespace {

TEST(RefusedScreen, NoPictureNoDialogNoFile) {
  EXPECT_TRUE(capture_screen().isNull());

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  int dialogs = 0;
  ScreenCaptureCommand command([&](QWidget*, const QString&, const QString&) {
    ++dialogs;
    return dir.filePath("ekran.bmp");
  });
  command.set_wait(std::chrono::milliseconds(0));

  command.run(nullptr);

  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

}  // namespace
}  // namespace zelvo

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "minimal");
  // No session bus, so no desktop's portal is asked for a real picture.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelvo-test-bus");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
