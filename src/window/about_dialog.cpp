// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_dialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "art.h"
#include "artwork.h"
#include "centre_on_screen.h"
#include "qt_words.h"
#include "zelvo_resources.h"

namespace zelvo {

namespace {

// The box's own words; the name of the program and the title are the
// program's, the rest says who holds it and where help is found.
constexpr const char* title_text = N_("Zelvo Satranç 1.2 Hakkında");
// These literals are also the keys set_words passes to Words::text; the separate pieces join into
// one string, starting with an empty line above the text.
constexpr const char* notice_text = N_("\n"
                                       "Telif Hakkı © 2026" "\n"
                                       "Zelvo Satranç geliştiricileri" "\n"
                                       "Garantisi yoktur." "\n"
                                       "Lisans: GPL-3.0-or-later");
constexpr const char* update_text = N_("Son güncelleme: 2026, sürüm 1.2");
constexpr const char* contact_text = N_("Yardım: programın yardım sayfası");
constexpr const char* address_name = N_("Yardım sayfasını aç");
constexpr const char* ok_text = N_("Tamam");
// Not marked with N_: it is shown as it stands only for Turkish, and set_words builds the line for
// other languages.
constexpr const char* address_text = "help/index.html";

// The card's background and the text of every label; the OK button sets its own colours in a style
// sheet.
const QColor card_colour(0, 0, 192);
const QColor text_colour(192, 192, 255);

// The product picture, stretched into its box.
class PictureBox final : public QWidget {
 public:
  using QWidget::QWidget;

  // The program's name painted as the picture's title; empty for the
  // picture as built, with its Turkish name.
  void set_title(const QString& title) {
    // An unchanged title keeps the cached picture; a new one drops it so painted renders it again
    // at the next paint.
    if (title == title_) return;
    title_ = title;
    painted_ = QPixmap();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // An empty title uses the ready-made picture; any other is rendered and cached here. A null
    // pixmap paints nothing, leaving the card colour showing.
    const QPixmap picture = title_.isEmpty() ? artwork::about_picture() : painted();
    if (picture.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretched over the widget's whole rectangle, smoothed, whatever the picture's own
    // proportions.
    p.drawPixmap(rect(), picture);
  }

 private:
  QPixmap painted() {
    // The device pixel ratio rounded up, at least 1: a ratio of 1.25 renders at scale 2 and the
    // painter scales it down.
    const int scale = std::max(1, static_cast<int>(std::ceil(devicePixelRatioF())));
    // Renders again when nothing is cached or the widget now shows at another scale; the figure
    // glyphs are loaded anew for each render.
    if (painted_.isNull() || painted_.devicePixelRatio() != scale) {
      const art::Glyphs glyphs = art::load_glyphs(res::figure_font_path());
      painted_ = QPixmap::fromImage(art::render_about(glyphs, res::title_font_path(), scale, title_));
      painted_.setDevicePixelRatio(scale);
    }
    return painted_;
  }

  QString title_;
  QPixmap painted_;
};

// Each label gets an object name so set_words can find it again with findChild; parent owns the
// label.
QLabel* add_label(QWidget* parent, const char* name, const char* text, QRect geometry, bool bold) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  QFont font = label->font();
  font.setPixelSize(11);  // 8.25 point at 96 dpi
  font.setBold(bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, text_colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

// A frameless tool window rather than a QDialog, which is why keyPressEvent supplies the dialog
// keys.
AboutDialog::AboutDialog() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("about_box"));
  setWindowTitle(QString::fromUtf8(title_text));
  // The size is fixed because every child below is placed at absolute coordinates inside this 362
  // by 530 card.
  setFixedSize(362, 530);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, card_colour);
  setPalette(palette);

  add_label(this, "title", title_text, {88, 24, 185, 17}, true);
  auto* picture = new PictureBox(this);
  picture->setObjectName(QStringLiteral("picture"));
  picture->setGeometry(72, 56, 222, 224);
  add_label(this, "notice", notice_text, {96, 296, 185, 65}, true)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  add_label(this, "update_line", update_text, {64, 376, 241, 17}, true);
  add_label(this, "contact_line", contact_text, {64, 408, 233, 17}, true);
  address_ = add_label(this, "address_line", address_text, {64, 440, 233, 17}, true);
  QFont underlined = address_->font();
  underlined.setUnderline(true);
  address_->setFont(underlined);
  address_->setCursor(Qt::PointingHandCursor);
  // Routes the address label's mouse and key events through eventFilter, which turns them into
  // address_clicked.
  address_->installEventFilter(this);
  // The address line is a link: it takes focus, and its name says what it
  // opens.
  address_->setFocusPolicy(Qt::StrongFocus);
  address_->setAccessibleName(QString::fromUtf8(address_name));
  setAccessibleName(QString::fromUtf8(title_text));

  ok_ = new QPushButton(QString::fromUtf8(ok_text), this);
  ok_->setObjectName(QStringLiteral("ok"));
  ok_->setGeometry(136, 472, 97, 33);
  ok_->setStyleSheet(QStringLiteral("QPushButton { background: rgb(192, 192, 255); color: black;"
                                    " border: 1px solid black; font-size: 11px; }"
                                    "QPushButton:pressed { background: rgb(160, 160, 232); }"));
  ok_->setDefault(true);
  // A signal forwarded to a signal: a click on the button, Escape and Enter all reach the owner as
  // the same ok_clicked.
  connect(ok_, &QPushButton::clicked, this, &AboutDialog::ok_clicked);
  // Tab moves from the address line on to OK.
  setTabOrder(address_, ok_);
}

void AboutDialog::set_words(const Words& words) {
  setWindowTitle(qstr(words.text(title_text)));
  setAccessibleName(qstr(words.text(title_text)));
  // Found by the object name set in the constructor; Turkish passes an empty title so the built
  // picture is shown.
  if (auto* picture = findChild<QWidget*>(QStringLiteral("picture")))
    static_cast<PictureBox*>(picture)->set_title(words.turkish() ? QString() : qstr(words.text("Zelvo Satranç")));
  // Pairs each label's object name with the key its text is looked up by; the address line and the
  // button are reached through their members instead.
  const std::pair<const char*, const char*> labels[] = {
      {"title", title_text}, {"notice", notice_text}, {"update_line", update_text}, {"contact_line", contact_text}};
  for (const auto& [name, text] : labels)
    if (auto* label = findChild<QLabel*>(QString::fromLatin1(name))) label->setText(qstr(words.text(text)));
  // The line names the page it opens: each language's page lies in a
  // folder of its own beside the Turkish one.
  address_->setText(words.turkish() ? QString::fromLatin1(address_text)
                                    : QStringLiteral("help/%1/index.html").arg(QString::fromLatin1(language_code(words.language()))));
  address_->setAccessibleName(qstr(words.text(address_name)));
  ok_->setText(qstr(words.text(ok_text)));
}

void AboutDialog::show_centred() {
  centre_on_screen(*this);
  show();
  raise();
  activateWindow();
  // Focus starts on OK rather than on the address line, which comes before it in the tab order.
  ok_->setFocus(Qt::ActiveWindowFocusReason);
}

// Only the address label is handled; events of any other object go on to QWidget.
bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == address_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    emit address_clicked();
    // Returning true consumes the release, so the label does nothing further with it.
    return true;
  }
  if (watched == address_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return, Enter and Space act like a click; key presses reach this filter only while the label
    // has focus, which its StrongFocus policy allows.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      emit address_clicked();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void AboutDialog::keyPressEvent(QKeyEvent* event) {
  // The box is a plain window, not a dialog, so the keys a dialog knows
  // are given here.
  switch (event->key()) {
    // Escape, Return and Enter all emit ok_clicked; the box does not hide itself here, and any
    // other key goes to QWidget.
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: emit ok_clicked(); return;
    default: QWidget::keyPressEvent(event);
  }
}

}  // namespace zelvo
