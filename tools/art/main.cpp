// SPDX-License-Identifier: GPL-3.0-or-later
// zelvo-art: paints every picture of the game into a folder, once at normal
// size (name.png) and once at double size for high-density screens
// (name@2x.png). With "preview" it paints the start position of every piece
// set on every board instead, with a sheet of all pieces, and prints how far
// the figures miss the middle of their squares.
#include <QDir>
#include <QSaveFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <functional>

#include "art.h"
#include "layout.h"
#include "preview.h"

#ifndef ZELVO_ART_FONT
// Default font files, used unless the build defines these macros; --font and --title-font override
// them at run time.
#define ZELVO_ART_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif
#ifndef ZELVO_ART_TITLE_FONT
#define ZELVO_ART_TITLE_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
#endif

namespace {

using zelvo::art::Glyphs;

// A null image, such as render_drag_icon returns for arguments it rejects, counts as a failure and
// is reported like a failed write.
bool save(const QImage& img, const QString& path) {
  if (img.isNull() || !img.save(path, "PNG")) {
    std::fprintf(stderr, "zelvo-art: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// Both sizes of one picture.
bool save_both(const QDir& dir, const QString& name, const std::function<QImage(int)>& paint) {
  // The && stops after a failed normal-size save, so the @2x file is then not attempted.
  return save(paint(1), dir.filePath(name + ".png")) && save(paint(2), dir.filePath(name + "@2x.png"));
}

bool write_all(const Glyphs& g, const QString& title_font, const QDir& dir) {
  using namespace zelvo::art;
  // Failures are gathered with &= instead of returning at once, so every picture is still
  // attempted and the result is false if any save failed.
  bool ok = true;
  for (int n = 1; n <= zelvo::board_style_count; ++n)
    ok &= save_both(dir, QStringLiteral("board%1").arg(100 + n), [&](int s) { return render_board(n, s); });
  for (int n = 1; n <= kBackgroundCount; ++n)
    ok &= save_both(dir, QStringLiteral("background%1").arg(200 + n), [&](int s) { return render_background(n, s); });
  for (int i = 0; i < 60; ++i)
    ok &= save_both(dir, QStringLiteral("piece%1").arg(i, 2, 10, QChar('0')), [&](int s) { return render_piece(g, i, s); });
  for (int k = 0; k <= 6; ++k)
    ok &= save_both(dir, QStringLiteral("ico%1").arg(k), [&](int s) { return render_drag_icon(g, true, k, s); });
  // The plain set stops at kind 5 because render_drag_icon gives kind 6, the arrow, only for the
  // user set.
  for (int k = 0; k <= 5; ++k)
    ok &= save_both(dir, QStringLiteral("iconn%1").arg(k), [&](int s) { return render_drag_icon(g, false, k, s); });
  ok &= save_both(dir, QStringLiteral("about"), [&](int s) { return render_about(g, title_font, s); });
  // One file per listed size and no @2x copy; size 16 takes the hand-set pixel version.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    ok &= save(render_program_icon(g, size), dir.filePath(QStringLiteral("icon%1.png").arg(size)));
  // QSaveFile replaces icon.svg only on commit, so a failed write leaves any earlier file in
  // place.
  QSaveFile svg(dir.filePath(QStringLiteral("icon.svg")));
  if (!svg.open(QIODevice::WriteOnly) || svg.write(render_program_icon_svg(g).toUtf8()) < 0 || !svg.commit()) {
    std::fprintf(stderr, "zelvo-art: cannot write %s\n", qPrintable(svg.fileName()));
    ok = false;
  }
  return ok;
}

bool write_previews(const Glyphs& g, const QDir& dir) {
  using namespace zelvo::art;
  bool ok = true;
  for (int board = 1; board <= zelvo::board_style_count; ++board)
    for (int set = 1; set <= zelvo::piece_set_count; ++set)
      ok &= save(render_preview(g, board, set, 1), dir.filePath(QStringLiteral("preview_board%1_set%2.png").arg(board).arg(set)));
  ok &= save(render_piece_sheet(g, 2), dir.filePath(QStringLiteral("pieces_sheet.png")));
  std::printf("set group  worst|dx| worst|dy|  king mean dx   dy  (pixels, all 64 squares)\n");
  for (const CentringFigures& f : measure_centring(g))
    std::printf("%3d   %c     %5.2f     %5.2f        %+5.2f %+5.2f\n", f.set, f.group == 0 ? 'A' : 'B', f.worst_dx,
                f.worst_dy, f.mean_dx, f.mean_dy);
  return ok;
}

int usage() {
  std::fprintf(stderr,
               "usage: zelvo-art [--font FILE] [--title-font FILE] OUTDIR\n"
               "       zelvo-art [--font FILE] [--title-font FILE] preview OUTDIR\n");
  // Exit code 2 marks bad arguments, apart from 1 for failures while loading, painting or writing.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Painting needs a GUI application for fonts, but never a screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // QT_QPA_PLATFORM is set before QGuiApplication is built, because the platform plugin is chosen
  // during construction.
  QGuiApplication app(argc, argv);
  QString font = QStringLiteral(ZELVO_ART_FONT), title_font = QStringLiteral(ZELVO_ART_TITLE_FONT);
  QStringList rest;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    // An option with no value after it is kept in rest like any other word.
    if (args[i] == "--font" && i + 1 < args.size()) font = args[++i];
    else if (args[i] == "--title-font" && i + 1 < args.size()) title_font = args[++i];
    else rest << args[i];
  }
  // Preview mode needs exactly the word preview and the folder; otherwise only the folder is
  // allowed, so rest.last() is the output folder either way.
  const bool preview = rest.size() == 2 && rest[0] == "preview";
  if (!preview && rest.size() != 1) return usage();
  const Glyphs glyphs = zelvo::art::load_glyphs(font);
  // An empty first light shape is taken to mean the font gave no usable chess figures.
  if (glyphs.light[0].isEmpty()) {
    std::fprintf(stderr, "zelvo-art: no chess figures in %s\n", qPrintable(font));
    return 1;
  }
  QDir dir(rest.last());
  // mkpath(".") creates the folder and any missing parents, and succeeds if it already exists.
  if (!dir.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "zelvo-art: cannot make %s\n", qPrintable(rest.last()));
    return 1;
  }
  const bool ok = preview ? write_previews(glyphs, dir) : write_all(glyphs, title_font, dir);
  return ok ? 0 : 1;
}
