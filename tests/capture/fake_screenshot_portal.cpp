// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the desktop's screenshot portal, for the tests: owns
// org.freedesktop.portal.Desktop on the session bus and answers every
// Screenshot call the way its argument says.
//
//   fake_screenshot_portal grant PICTURE.png   writes a 40 x 30 picture there
//                                              and answers 0 with its URI
//   fake_screenshot_portal cancel              answers 1 (the user cancelled)
//   fake_screenshot_portal refuse              answers 2 (the desktop refused)
//
// Each call is reported on standard output as "asked <token>".

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QImage>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

class FakePortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

 public:
  FakePortal(QString mode, QString picture) : mode_(std::move(mode)), picture_(std::move(picture)) {}

 public slots:
  QDBusObjectPath Screenshot(const QString& parent_window, const QVariantMap& options) {
    Q_UNUSED(parent_window);
    const QString token = options.value(QStringLiteral("handle_token")).toString();
    QString sender = message().service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    std::printf("asked %s\n", qPrintable(token));
    std::fflush(stdout);

    uint code = 2;
    QVariantMap results;
    if (mode_ == QLatin1String("grant")) {
      QImage picture(40, 30, QImage::Format_RGB32);
      picture.fill(qRgb(200, 30, 60));
      picture.setPixel(0, 0, qRgb(0, 0, 255));
      picture.save(picture_, "PNG");
      code = 0;
      results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(picture_).toString());
    } else if (mode_ == QLatin1String("cancel")) {
      code = 1;
    }
    // The answer comes after the reply, on the request object, as the real
    // portal sends it once the desktop has done its part.
    QTimer::singleShot(50, this, [path, code, results] {
      QDBusMessage signal =
          QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
      signal << code << results;
      QDBusConnection::sessionBus().send(signal);
    });
    return QDBusObjectPath(path);
  }

 private:
  QString mode_;
  QString picture_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2 || (args[1] == QLatin1String("grant") && args.size() < 3)) return 2;
  FakePortal portal(args[1], args.value(2));
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                          QDBusConnection::ExportAllSlots) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
    return 1;
  return QCoreApplication::exec();
}

#include "fake_screenshot_portal.moc"
