// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of the screen asked of the desktop's screenshot portal
// (org.freedesktop.portal.Screenshot on the session bus). On Wayland no
// program may read the screen itself; the desktop takes the picture, maybe
// after asking the user, and hands back a file.

#include <QImage>
#include <QString>

#include <chrono>

class QWidget;

namespace zelvo {

// True in a Wayland session (Qt on Wayland, or on XWayland inside one),
// where a grab of the X root window would show none of the other programs'
// windows.
bool on_wayland();

struct PortalShot {
  enum class Outcome { taken, cancelled, refused, unavailable };
  Outcome outcome = Outcome::unavailable;
  QImage picture;  // set when taken
};

// Asks the portal and waits (letting the window repaint, but taking no
// input) for its answer, at most `limit`. `parent` is named to the portal
// so that its dialog can stand over the game's window.
PortalShot portal_screenshot(QWidget* parent, std::chrono::milliseconds limit = std::chrono::minutes(2));

// What the player is told when the portal gave no picture.
QString portal_failure_text(PortalShot::Outcome outcome);

// Tells the player, without waiting for an answer, that no picture was
// taken. The default notice of the "ResimÇek" command.
void show_capture_notice(QWidget* parent, const QString& text);

}  // namespace zelvo
