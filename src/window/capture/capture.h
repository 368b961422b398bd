// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of the whole desktop with the mouse pointer drawn into it, and the
// "ResimÇek" command that stores such a picture as a Windows bitmap file.
//
// Everything here runs on the window's thread and needs a QGuiApplication.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

#include "files/file_writer.h"

class QWidget;

namespace zelvo {

// The pointer picture is placed this many pixels up and left of the pointer
// position, whatever the picture's hot spot. Users know the game's pictures
// with the pointer in that place, so it stays.
inline constexpr int pointer_offset = 9;

// A pointer picture and the pixel of it that the pointer stands on. The hot
// spot is carried for callers that want it; the capture does not use it.
struct PointerImage {
  QImage image;
  QPoint hot_spot;
};

// The program's own arrow: 32 × 32, transparent around a white arrow with a
// black outline, its tip (the hot spot) at (6, 7).
PointerImage program_arrow();

// The image the system shows as the pointer right now (X11 with XFixes); a
// null image where the platform does not tell.
PointerImage system_pointer();

// The desktop the capture covers: the union of the geometry of the primary
// screen and its sibling screens, in device-independent pixels.
QRect virtual_desktop();

// Draws `pointer` onto `canvas` with its top-left corner at
// `position` − (pointer_offset, pointer_offset), blending its transparency.
// `position` is in canvas pixels; parts outside the canvas are cut off.
void draw_pointer(QImage& canvas, const QImage& pointer, QPoint position);

// The capture canvas: every screen of the desktop as one image, with the
// pointer drawn in (the system's pointer image where the platform gives it,
// else `own_arrow`). The canvas has the desktop's full size in device
// pixels. Where screens differ in device pixel ratio the canvas uses the
// largest one and enlarges the others to match. The result is a null image
// when the platform grants no screen picture (some Wayland sessions).
QImage capture_screen(const QImage& own_arrow);
QImage capture_screen();  // with program_arrow()

// The menu command "ResimÇek" (F8). Waits, takes the picture, asks for a file
// name and writes the picture there as a BMP. A picture that cannot be
// written is told to the failure report; other failures end it silently.
class ScreenCaptureCommand {
 public:
  // Asks for the file to write; returns an empty string when the user
  // cancels. `filter` and `default_suffix` are the dialog's settings.
  using SaveDialog = std::function<QString(
      QWidget* parent, const QString& filter, const QString& default_suffix)>;

  static const QString filter;          // "Resim Dosyası (*.bmp)"
  static const QString default_suffix;  // "bmp"

  // A modal QFileDialog in its save form. It never asks before replacing a
  // file, and adds ".bmp" to a name typed without a suffix.
  static QString ask_file_name(QWidget* parent, const QString& filter,
                               const QString& default_suffix);

  explicit ScreenCaptureCommand(SaveDialog save_dialog = ask_file_name);
  ScreenCaptureCommand(const ScreenCaptureCommand&) = delete;
  ScreenCaptureCommand& operator=(const ScreenCaptureCommand&) = delete;

  // Tells the player why no picture was taken (the screenshot portal
  // refused, was cancelled or is missing). Tests replace it.
  using Notice = std::function<void(QWidget* parent, const QString& text)>;
  void set_notice(Notice notice) { notice_ = std::move(notice); }

  // Told of a picture that could not be written: the file and the errno
  // of the failure (EIO where none is known).
  using FailureReport = std::function<void(const QString& path, int error)>;
  void set_failure_report(FailureReport report) { failure_report_ = std::move(report); }

  // The file type the dialog offers, in the interface's language.
  void set_filter(const QString& filter) { filter_ = filter; }

  // The arrow drawn where the system's pointer image is unknown.
  void set_arrow(const QImage& arrow) { arrow_ = arrow; }
  // The pause before the picture is taken, so that the menu that started
  // the command has closed. Tests shorten it.
  void set_wait(std::chrono::milliseconds wait) { wait_ = wait; }

  // Runs the command with `parent` as the dialog's parent. A call made while
  // the command is already running (F8 pressed during the wait or the
  // dialog) returns at once.
  void run(QWidget* parent);

 private:
  SaveDialog save_dialog_;
  QString filter_ = filter;
  Notice notice_;
  FailureReport failure_report_;
  QImage arrow_;
  std::chrono::milliseconds wait_{1000};
  bool running_ = false;
  // Expires with the command; lets run() tell, after an event loop, whether
  // the command still exists.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// Appends "." + `suffix` to `path` when its file name has no suffix.
QString with_default_suffix(const QString& path, const QString& suffix);

// Writes `picture` to `path` as a BMP through write_file_replacing, with its
// guarantees (the old file or the new one whole, links written through, mode
// kept, read-only files refused). A failure comes back with its errno.
FileWriteResult save_bitmap(const QImage& picture, const QString& path);

}  // namespace zelvo
