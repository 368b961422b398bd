// SPDX-License-Identifier: GPL-3.0-or-later
#include "portal_screenshot.h"
#include "language/words.h"

#include <QAbstractButton>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace zelvo {

namespace {

const QString portal_service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portal_path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString screenshot_interface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString request_interface = QStringLiteral("org.freedesktop.portal.Request");

// How the portal names a window of ours: X11 windows by their id; on
// Wayland a window needs an exported handle, which Qt does not give, so
// none is named there.
QString parent_window_name(QWidget* parent) {
  if (!parent || QGuiApplication::platformName() != QLatin1String("xcb"))
    return {};
  return QStringLiteral("x11:%1").arg(parent->window()->winId(), 0, 16);
}

}  // namespace

// Receives the portal's answer on the request object.
class PortalAnswer final : public QObject {
  Q_OBJECT

 public:
  uint response = 2;
  QVariantMap results;
  bool answered = false;

 signals:
  void done();

 public slots:
  void on_response(uint code, const QVariantMap& values) {
    response = code;
    results = values;
    answered = true;
    emit done();
  }
};

bool on_wayland() {
  // The session counts, not only Qt's platform: a program run through
  // XWayland sees an X root window that holds none of the other windows.
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
         qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

PortalShot portal_screenshot(QWidget* parent, std::chrono::milliseconds limit) {
  using Outcome = PortalShot::Outcome;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return {};

  // The request object's path follows from our bus name and a token of our
  // choice; listening there before calling means no answer can be missed.
  const QString token = QStringLiteral("zelvo%1").arg(QRandomGenerator::global()->generate());
  QString sender = bus.baseService().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  const QString request = QStringLiteral("%1/request/%2/%3").arg(portal_path, sender, token);
  PortalAnswer answer;
  bus.connect(portal_service, request, request_interface, QStringLiteral("Response"), &answer,
              SLOT(on_response(uint, QVariantMap)));

  QDBusMessage call =
      QDBusMessage::createMethodCall(portal_service, portal_path, screenshot_interface, QStringLiteral("Screenshot"));
  QVariantMap options;
  options.insert(QStringLiteral("handle_token"), token);
  options.insert(QStringLiteral("modal"), true);
  options.insert(QStringLiteral("interactive"), false);
  call << parent_window_name(parent) << options;

  QEventLoop loop;
  QTimer limit_timer;
  limit_timer.setSingleShot(true);
  QObject::connect(&limit_timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&answer, &PortalAnswer::done, &loop, &QEventLoop::quit);
  limit_timer.start(limit);

  // The call itself, without blocking the window: a portal that is not
  // running fails it at once.
  QDBusPendingCallWatcher watcher(bus.asyncCall(call, static_cast<int>(limit.count())));
  bool call_failed = false;
  QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, [&] {
    if (watcher.isError()) {
      call_failed = true;
      loop.quit();
    }
  });
  if (!answer.answered && !call_failed)
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  bus.disconnect(portal_service, request, request_interface, QStringLiteral("Response"), &answer,
                 SLOT(on_response(uint, QVariantMap)));

  if (!answer.answered)
    return {};
  if (answer.response == 1)
    return {Outcome::cancelled, {}};
  if (answer.response != 0)
    return {Outcome::refused, {}};
  const QUrl uri(answer.results.value(QStringLiteral("uri")).toString());
  QImage picture(uri.isLocalFile() ? uri.toLocalFile() : QString());
  if (picture.isNull())
    return {Outcome::refused, {}};
  return {Outcome::taken, picture};
}

QString portal_failure_text(PortalShot::Outcome outcome) {
  switch (outcome) {
    case PortalShot::Outcome::taken:
      return {};
    case PortalShot::Outcome::cancelled:
      return QString::fromUtf8(N_("Ekran resmi iptal edildi; hiçbir dosya yazılmadı."));
    case PortalShot::Outcome::refused:
      return QString::fromUtf8(N_("Masaüstü ekran resmi vermedi; hiçbir dosya yazılmadı."));
    case PortalShot::Outcome::unavailable:
      break;
  }
  return QString::fromUtf8(N_("Ekran resmi alınamadı: masaüstünün ekran resmi hizmeti yok; hiçbir dosya yazılmadı."));
}

void show_capture_notice(QWidget* parent, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Information, QString::fromUtf8(N_("ResimÇek")), text, QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->button(QMessageBox::Ok)->setText(QString::fromUtf8(N_("Tamam")));
  box->open();
}

}  // namespace zelvo

#include "portal_screenshot.moc"
