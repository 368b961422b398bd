// SPDX-License-Identifier: GPL-3.0-or-later
// The screen capture on Qt's offscreen platform. That platform composes "the
// screen" from the windows shown on it, so a test that wants to know what
// the picture holds first covers the desktop with a window of one colour.

#include "capture.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <optional>
#include <ostream>

QT_BEGIN_NAMESPACE
// Readable names in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace zelvo {
namespace {

const QRgb background = qRgb(0, 80, 0);

// An 8 × 8 pointer whose every pixel has its own colour, except the right-most
// column, which is transparent.
QImage test_pointer() {
  QImage pointer(8, 8, QImage::Format_ARGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      pointer.setPixel(x, y, x == 7 ? qRgba(0, 0, 0, 0)
                                    : qRgb(10 * x + 5, 10 * y + 5, 200));
  return pointer;
}

// What a canvas of `background` must look like at (x, y) once test_pointer()
// has been drawn for a pointer standing at `position`.
QRgb expected_pixel(int x, int y, QPoint position) {
  const int px = x - (position.x() - 9);
  const int py = y - (position.y() - 9);
  if (px < 0 || py < 0 || px >= 7 || py >= 8)
    return background;
  return qRgb(10 * px + 5, 10 * py + 5, 200);
}

// A frameless window of one colour over the whole desktop.
class ScreenFiller {
 public:
  ScreenFiller() {
    widget_.setWindowFlags(Qt::FramelessWindowHint);
    widget_.setAutoFillBackground(true);
    QPalette palette = widget_.palette();
    palette.setColor(QPalette::Window, QColor(background));
    widget_.setPalette(palette);
    widget_.setGeometry(virtual_desktop());
    widget_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget_));
  }
  QWidget* widget() { return &widget_; }

 private:
  QWidget widget_;
};

void put_pointer_at(QPoint position) {
  QCursor::setPos(QGuiApplication::primaryScreen(), position);
  ASSERT_EQ(QCursor::pos(), position);
}

QByteArray file_contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_file(const QString& path, const QByteArray& contents) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(contents);
}

TEST(DrawPointer, PlacesTopLeftNinePixelsUpAndLeftAndCutsAtTheEdges) {
  const QPoint positions[] = {
      {15, 10},   // wholly inside
      {2, 3},     // cut at the top-left corner
      {36, 27},   // cut at the bottom-right corner: only 3 × 2 pixels show
      {-20, -20}  // wholly outside: the canvas stays as it was
  };
  for (const QPoint position : positions) {
    SCOPED_TRACE(testing::Message() << position.x() << "," << position.y());
    QImage canvas(30, 20, QImage::Format_RGB32);
    canvas.fill(background);
    draw_pointer(canvas, test_pointer(), position);
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x)
        ASSERT_EQ(canvas.pixel(x, y), expected_pixel(x, y, position))
            << "at " << x << "," << y;
  }
}

// A grab of a scaled screen carries a device pixel ratio; the pointer must
// still land on the same pixels at its own pixel size.
TEST(DrawPointer, IgnoresDevicePixelRatios) {
  const QPoint position(15, 10);
  QImage canvas(30, 20, QImage::Format_RGB32);
  canvas.fill(background);
  canvas.setDevicePixelRatio(2);
  QImage pointer = test_pointer();
  pointer.setDevicePixelRatio(2);
  draw_pointer(canvas, pointer, position);
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      ASSERT_EQ(canvas.pixel(x, y), expected_pixel(x, y, position))
          << "at " << x << "," << y;
}

TEST(ProgramArrow, TipIsAtTheHotSpot) {
  const PointerImage arrow = program_arrow();
  EXPECT_EQ(arrow.image.size(), QSize(32, 32));
  EXPECT_EQ(arrow.hot_spot, QPoint(6, 7));
  EXPECT_EQ(arrow.image.pixelColor(arrow.hot_spot), QColor(Qt::black));
  // Nothing above or left of the tip; white inside the arrow's body.
  EXPECT_EQ(arrow.image.pixelColor(arrow.hot_spot - QPoint(1, 1)).alpha(), 0);
  EXPECT_EQ(arrow.image.pixelColor(arrow.hot_spot + QPoint(2, 6)),
            QColor(Qt::white));
}

TEST(CaptureScreen, CanvasIsTheWholeDesktopWithThePointerDrawnIn) {
  ScreenFiller filler;
  const QPoint pointer(100, 80);
  put_pointer_at(pointer);

  const QImage canvas = capture_screen(test_pointer());

  ASSERT_FALSE(canvas.isNull());
  EXPECT_EQ(canvas.size(), virtual_desktop().size());
  EXPECT_EQ(canvas.size(), QGuiApplication::primaryScreen()->size());
  for (int y = 60; y < 100; ++y)
    for (int x = 80; x < 120; ++x)
      ASSERT_EQ(canvas.pixel(x, y), expected_pixel(x, y, pointer))
          << "at " << x << "," << y;
  EXPECT_EQ(canvas.pixel(canvas.width() - 1, canvas.height() - 1), background);
}

TEST(WithDefaultSuffix, AddsBmpOnlyWhenTheNameHasNoSuffix) {
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {
      {"resim", "resim.bmp"},
      {"resim.", "resim.bmp"},
      {"resim.bmp", "resim.bmp"},
      {"resim.png", "resim.png"},  // the user's choice stands
      {"/tmp/v1.2/resim", "/tmp/v1.2/resim.bmp"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(with_default_suffix(QString::fromUtf8(c.typed), "bmp"),
              QString::fromUtf8(c.saved))
        << c.typed;
}

// Drives the command with a stand-in for the save dialog.
class CaptureCommand : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("ekran.bmp");
    put_pointer_at(pointer_);
    command_.set_wait(std::chrono::milliseconds(0));
  }

  // The dialog answers `answer` and remembers what it was asked.
  ScreenCaptureCommand::SaveDialog dialog_answering(QString answer) {
    return [this, answer](QWidget* parent, const QString& filter,
                          const QString& suffix) {
      ++dialogs_;
      dialog_parent_ = parent;
      dialog_filter_ = filter;
      dialog_suffix_ = suffix;
      return answer;
    };
  }

  // Hidden ones too: that is where temporary files would be left.
  QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

  void expect_desktop_bitmap() {
    const QByteArray written = file_contents(path_);
    EXPECT_TRUE(written.startsWith("BM"));
    QImage read_back;
    ASSERT_TRUE(read_back.loadFromData(written, "BMP"));
    EXPECT_EQ(read_back.size(), virtual_desktop().size());
    // The pointer's first pixel and the desktop beside it made it through.
    EXPECT_EQ(read_back.pixel(pointer_ - QPoint(9, 9)),
              expected_pixel(pointer_.x() - 9, pointer_.y() - 9, pointer_));
    EXPECT_EQ(read_back.pixel(pointer_ - QPoint(10, 10)), background);
  }

  QTemporaryDir dir_;
  QString path_;
  const QPoint pointer_{200, 150};
  ScreenCaptureCommand command_{dialog_answering(QString())};
  int dialogs_ = 0;
  QWidget* dialog_parent_ = nullptr;
  QString dialog_filter_;
  QString dialog_suffix_;
};

TEST_F(CaptureCommand, SavesTheDesktopAsABitmapOfItsFullSize) {
  ScreenFiller filler;
  ScreenCaptureCommand command(dialog_answering(path_));
  command.set_wait(std::chrono::milliseconds(0));
  command.set_arrow(test_pointer());

  command.run(filler.widget());

  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(dialog_parent_, filler.widget());
  EXPECT_EQ(dialog_filter_, QString::fromUtf8("Resim Dosyası (*.bmp)"));
  EXPECT_EQ(dialog_suffix_, "bmp");
  expect_desktop_bitmap();
}

TEST_F(CaptureCommand, ReplacesAnExistingFile) {
  ScreenFiller filler;
  write_file(path_, "an older picture");
  ScreenCaptureCommand command(dialog_answering(path_));
  command.set_wait(std::chrono::milliseconds(0));
  command.set_arrow(test_pointer());

  command.run(filler.widget());

  expect_desktop_bitmap();
  EXPECT_EQ(files(), QStringList{"ekran.bmp"});  // no leftover temporary file
}

TEST_F(CaptureCommand, CancelledDialogWritesNothing) {
  ScreenFiller filler;
  write_file(path_, "an older picture");

  command_.run(filler.widget());

  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(files(), QStringList{"ekran.bmp"});
  EXPECT_EQ(file_contents(path_), "an older picture");
}

TEST_F(CaptureCommand, UnwritablePathIsReported) {
  ScreenFiller filler;
  ScreenCaptureCommand command(
      dialog_answering(dir_.filePath("no such folder/ekran.bmp")));
  command.set_wait(std::chrono::milliseconds(0));
  QStringList reports;
  command.set_failure_report([&](const QString& path, int error) {
    reports << QStringLiteral("%1 %2").arg(path).arg(error == ENOENT ? "ENOENT" : "other");
  });

  command.run(filler.widget());

  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(reports, QStringList{dir_.filePath("no such folder/ekran.bmp") + " ENOENT"});
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                  .isEmpty());
}

// The picture is written as every file of the game is: through a link to its
// target, keeping the target's mode, and never over a read-only file.
TEST(SaveBitmap, WritesThroughLinksKeepsTheModeAndRefusesReadOnlyFiles) {
  QTemporaryDir dir;
  const QString real = dir.filePath("real.bmp");
  const QString link = dir.filePath("link.bmp");
  write_file(real, "an older picture");
  QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_TRUE(QFile::link(real, link));
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);

  EXPECT_TRUE(save_bitmap(picture, link));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(file_contents(real).startsWith("BM"));
  EXPECT_EQ(QFile::permissions(real), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

  QFile::setPermissions(real, QFile::ReadOwner | QFile::ReadUser);
  write_file(dir.filePath("kept.bmp"), "kept");
  QFile::setPermissions(dir.filePath("kept.bmp"), QFile::ReadOwner | QFile::ReadUser);
  EXPECT_EQ(save_bitmap(picture, dir.filePath("kept.bmp")).error, EACCES);
  EXPECT_EQ(file_contents(dir.filePath("kept.bmp")), "kept");
  EXPECT_EQ(save_bitmap(QImage(), dir.filePath("none.bmp")).error, EINVAL);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"kept.bmp", "link.bmp", "real.bmp"}));
}

// The wait keeps the window alive (its timers and repaints run) and ends
// after a second; a second F8 meanwhile does not start a second capture.
TEST_F(CaptureCommand, WaitsASecondWhileTheWindowGoesOn) {
  ScreenFiller filler;
  QElapsedTimer clock;
  std::optional<qint64> asked_after;
  bool timer_ran = false;
  const ScreenCaptureCommand::SaveDialog record = dialog_answering(QString());
  ScreenCaptureCommand command([&](QWidget* parent, const QString& filter,
                                   const QString& suffix) {
    asked_after = clock.elapsed();
    return record(parent, filter, suffix);
  });
  QTimer::singleShot(100, [&] { timer_ran = true; });
  QTimer::singleShot(200, [&] { command.run(filler.widget()); });

  clock.start();
  command.run(filler.widget());

  ASSERT_TRUE(asked_after.has_value());
  EXPECT_GE(*asked_after, 950);
  EXPECT_LT(*asked_after, 5000);
  EXPECT_TRUE(timer_ran);
  EXPECT_EQ(dialogs_, 1);
}

// The real save dialog, answered by typing a name into it.
class SaveDialog : public testing::Test {
 protected:
  // Shows ScreenCaptureCommand::ask_file_name and types `name` (or cancels
  // when it is empty) as soon as the dialog is up.
  QString ask(const QString& name) {
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal)
        return;
      if (seen_) {
        // Anything modal after the answer is a question the user was not
        // meant to get (such as "replace the file?").
        ++extra_questions_;
        if (auto* question = qobject_cast<QDialog*>(modal))
          question->done(QDialog::Rejected);
        return;
      }
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      seen_ = true;
      filters_ = dialog->nameFilters();
      if (name.isEmpty()) {
        dialog->reject();
        return;
      }
      auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      edit->setText(name);
      // As the Save button does; queued, so that this timer can still fire
      // while accept() waits on any question it asks.
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    answer.start();
    return ScreenCaptureCommand::ask_file_name(
        nullptr, ScreenCaptureCommand::filter,
        ScreenCaptureCommand::default_suffix);
  }

  QTemporaryDir dir_;
  bool seen_ = false;
  QStringList filters_;
  int extra_questions_ = 0;
};

TEST_F(SaveDialog, NameWithoutSuffixGetsBmp) {
  EXPECT_EQ(ask(dir_.filePath("resim")), dir_.filePath("resim.bmp"));
  EXPECT_EQ(filters_, QStringList{QString::fromUtf8("Resim Dosyası (*.bmp)")});
}

TEST_F(SaveDialog, ExistingFileIsChosenWithoutAQuestion) {
  write_file(dir_.filePath("eski.bmp"), "old");
  EXPECT_EQ(ask(dir_.filePath("eski.bmp")), dir_.filePath("eski.bmp"));
  EXPECT_EQ(extra_questions_, 0);
}

TEST_F(SaveDialog, CancelGivesNoName) {
  EXPECT_EQ(ask(QString()), QString());
  EXPECT_TRUE(seen_);
}

}  // namespace
}  // namespace zelvo

int main(int argc, char** argv) {
  // Always offscreen, so that the tests neither need nor disturb a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
