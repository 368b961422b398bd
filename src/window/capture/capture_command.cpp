// SPDX-License-Identifier: GPL-3.0-or-later
// The "ResimÇek" command: wait, take the picture, ask where, write a BMP.

#include "capture.h"
#include "portal_screenshot.h"
#include "language/words.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <memory>
#include <string_view>

namespace zelvo {

// Turkish, the language the texts are written in: the window gives the
// command its words in the interface's language (set_filter, set_notice).
const QString ScreenCaptureCommand::filter = QString::fromUtf8(N_("Resim Dosyası (*.bmp)"));
const QString ScreenCaptureCommand::default_suffix = QStringLiteral("bmp");

QString with_default_suffix(const QString& path, const QString& suffix) {
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
    return path;
  if (path.endsWith(QLatin1Char('.')))
    return path + suffix;
  return path + QLatin1Char('.') + suffix;
}

FileWriteResult save_bitmap(const QImage& picture, const QString& path) {
  if (path.isEmpty())
    return {ENOENT};
  if (picture.isNull())
    return {EINVAL};
  // The picture is made in memory first and then written the way every
  // other file of the game is, so that it shares their guarantees.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "BMP");
  if (!writer.write(picture))
    return {ENOMEM};
  return write_file_replacing(QFile::encodeName(path).toStdString(),
                              std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString ScreenCaptureCommand::ask_file_name(QWidget* parent,
                                            const QString& filter,
                                            const QString& default_suffix) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(default_suffix);
  // The picture replaces a file of the same name without a question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted)
    return {};
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty())
    return {};
  // Native dialogs may ignore the default suffix; make sure of it here.
  return with_default_suffix(files.first(), default_suffix);
}

ScreenCaptureCommand::ScreenCaptureCommand(SaveDialog save_dialog)
    : save_dialog_(std::move(save_dialog)), notice_(show_capture_notice), arrow_(program_arrow().image) {}

void ScreenCaptureCommand::run(QWidget* parent) {
  if (running_)
    return;
  running_ = true;

  // The wait and the dialog run event loops of their own, in which the
  // window (and this command with it) may be destroyed. These two notice it.
  const std::weak_ptr<char> alive = alive_;
  const QPointer<QWidget> owner(parent);
  const auto gone = [&] { return alive.expired() || (parent && !owner); };
  const auto finish = [&] {
    if (!alive.expired())
      running_ = false;
  };

  try {
    // Step 1. Wait, letting the window repaint, so that the menu that
    // started the command is gone from the screen. Keyboard and mouse wait
    // for the end of the command, so no move starts in the middle of it.
    QEventLoop wait_loop;
    QTimer::singleShot(wait_, &wait_loop, &QEventLoop::quit);
    wait_loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (gone())
      return finish();

    // Step 2. The picture. Where the screen cannot be read directly (a
    // Wayland session, or a grab the platform refuses) the desktop's
    // screenshot portal is asked; without its picture nothing is written,
    // and the player is told why.
    QImage picture = on_wayland() ? QImage() : capture_screen(arrow_);
    if (picture.isNull()) {
      const PortalShot shot = portal_screenshot(owner.data());
      if (gone())
        return finish();
      if (shot.picture.isNull()) {
        if (notice_)
          notice_(owner.data(), portal_failure_text(shot.outcome));
        return finish();
      }
      picture = shot.picture;
    }

    // Step 3. The file name; an empty one means the user cancelled.
    const QString path =
        save_dialog_ ? save_dialog_(owner.data(), filter_, default_suffix)
                     : QString();
    if (gone() || path.isEmpty())
      return finish();

    // Step 4. The file, replacing whatever was there; a failure is told to
    // whoever asked, with the system's reason.
    errno = 0;
    if (!save_bitmap(picture, path) && failure_report_) {
      const int error = errno != 0 ? errno : EIO;
      failure_report_(path, error);
    }
  } catch (...) {
    // Whatever went wrong, the command just ends.
  }
  finish();
}

}  // namespace zelvo
