// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a picture of the X screen as PNG, for looking at the game under
// Xvfb by hand:  screen_grab OUT.png [X Y W H]
// The pointer is drawn in, so that a drag's pointer can be seen too.
#include <QApplication>
#include <QImage>

#include <cstdlib>

#include "capture.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 6) return 2;
  QApplication app(argc, argv);
  QImage picture = zelvo::capture_screen();
  if (picture.isNull()) return 1;
  if (argc == 6)
    picture = picture.copy(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  return picture.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
