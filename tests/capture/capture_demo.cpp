// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the board window: one menu with the "ResimÇek" item on F8,
// wired to the capture command exactly as the game wires it.

#include "capture.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Zelvo Satranç"));
  auto* label = new QLabel(QStringLiteral("F8: ResimÇek"));
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("background: #204080; color: white;"
                                      "font-size: 24px;"));
  window.setCentralWidget(label);
  window.resize(538, 549);

  zelvo::ScreenCaptureCommand capture;
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Düzen"));
  QAction* capture_item = menu->addAction(QStringLiteral("ResimÇek"));
  capture_item->setShortcut(QKeySequence(Qt::Key_F8));
  QObject::connect(capture_item, &QAction::triggered, &window,
                   [&] { capture.run(&window); });

  window.show();
  return app.exec();
}
