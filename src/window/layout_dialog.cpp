// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "centre_on_screen.h"
#include "qt_words.h"

namespace zelvo {

namespace {

// "Form1" is the title this dialog has always shown, kept as a look of the
// game; assistive technology gets a name that says what it is.
constexpr const char* dialog_name = N_("Kare yerleşimi");
// N_ marks these texts for the catalogue. The constructor shows them as written, and set_words
// replaces them with translations.
constexpr const char* apply_text = N_("Değiştir");

struct Box {
  int left, top;
  const char* caption;
  const char* name;
};
// Used from 1 to 4; entry 0 is unused, so a box's index is the number text_edited sends. left and
// top are the box's pixel position, with its caption 19 pixels above.
constexpr Box boxes[5] = {
    {0, 0, "", ""},
    {8, 32, N_("Taş.Aralık.Y"), "row_step"},
    {8, 96, N_("Taş.Aralık.X"), "col_step"},
    {120, 32, N_("Tahta.Pos.Y"), "top"},
    {120, 96, N_("Tahta.Pos.X"), "left"},
};

struct Pad {
  const char* caption;
  int left, top;
};
// Indices 2 to 9 are the pad buttons. Entries 0 and 1 hold nothing, and buttons_[1] is the apply
// button.
constexpr Pad pads[10] = {
    {"", 0, 0},      {"", 0, 0},       {"+", 264, 64},  {"-", 264, 16},  {"+", 288, 40},
    {"-", 240, 40},  {"-", 264, 104},  {"+", 264, 152}, {"-", 240, 128}, {"+", 288, 128},
};
// Example: pad 2, "+" at (264, 64), changes box 3, named "top", so its object name becomes
// "top_plus".
constexpr int pad_box[10] = {0, 0, 3, 3, 4, 4, 1, 1, 2, 2};  // the box each pad changes

// "+" and "-" alone say nothing of what they change.
QString pad_name(const QString& caption, int pad) {
  // The name is the box's caption, a space, the pad's sign, then "10".
  return caption + QLatin1Char(' ') + QString::fromLatin1(pads[pad].caption) + QStringLiteral("10");
}

}  // namespace

LayoutDialog::LayoutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("layout_dialog"));
  setWindowTitle(QStringLiteral("Form1"));
  setAccessibleName(QString::fromUtf8(dialog_name));
  setModal(false);
  resize(341, 188);
  setSizeGripEnabled(true);

  for (int n = 1; n <= 4; ++n) {
    const Box& b = boxes[n];
    auto* label = new QLabel(QString::fromUtf8(b.caption), this);
    labels_[static_cast<std::size_t>(n)] = label;
    label->setGeometry(b.left, b.top - 19, 105, 17);
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(b.name));
    box->setGeometry(b.left, b.top, 97, 25);
    label->setBuddy(box);  // the caption names the box for screen readers
    boxes_[static_cast<std::size_t>(n)] = box;
    // text_edited carries the box index, 1 to 4, so one receiver serves every box.
    connect(box, &QLineEdit::textEdited, this, [this, n](const QString& text) { emit text_edited(n, text); });
  }

  auto* apply = new QPushButton(QString::fromUtf8(apply_text), this);
  apply->setObjectName(QStringLiteral("apply"));
  apply->setGeometry(64, 136, 81, 33);
  // Not auto-default, so Enter in a box does not press the apply button.
  apply->setAutoDefault(false);
  buttons_[1] = apply;
  connect(apply, &QPushButton::clicked, this, &LayoutDialog::apply_clicked);

  QFont pad_font = font();
  pad_font.setPixelSize(18);  // 13.5 point at 96 dpi
  pad_font.setBold(true);
  for (int n = 2; n <= 9; ++n) {
    const bool plus = pads[n].caption[0] == '+';
    auto* button = new QPushButton(QString::fromLatin1(pads[n].caption), this);
    button->setObjectName(QString::fromLatin1(boxes[pad_box[n]].name) +
                          (plus ? QStringLiteral("_plus") : QStringLiteral("_minus")));
    button->setGeometry(pads[n].left, pads[n].top, 25, 25);
    button->setFont(pad_font);
    button->setAutoDefault(false);
    button->setAccessibleName(pad_name(QString::fromUtf8(boxes[pad_box[n]].caption), n));
    buttons_[static_cast<std::size_t>(n)] = button;
    // plus_minus carries the pad index, 2 to 9, and pad_box maps it to the box it changes.
    connect(button, &QPushButton::clicked, this, [this, n] { emit plus_minus(n); });
  }
}

void LayoutDialog::set_words(const Words& words) {
  setAccessibleName(qstr(words.text(dialog_name)));
  // The window title stays "Form1"; only the accessible name, labels, apply text and pad names
  // change.
  for (int n = 1; n <= 4; ++n) labels_[static_cast<std::size_t>(n)]->setText(qstr(words.text(boxes[n].caption)));
  buttons_[1]->setText(qstr(words.text(apply_text)));
  for (int n = 2; n <= 9; ++n)
    buttons_[static_cast<std::size_t>(n)]->setAccessibleName(pad_name(qstr(words.text(boxes[pad_box[n]].caption)), n));
}

void LayoutDialog::show_texts(const std::array<std::string, 5>& texts) {
  for (int n = 1; n <= 4; ++n) {
    QLineEdit* box = boxes_[static_cast<std::size_t>(n)];
    const QString text = QString::fromStdString(texts[static_cast<std::size_t>(n)]);
    // Only changed texts are set, so a box being edited keeps its cursor. setText does not emit
    // textEdited, so this never comes back as an edit.
    if (box->text() != text) box->setText(text);
  }
}

void LayoutDialog::show_centred() {
  // Centred only while hidden, so a dialog already shown stays where it was moved.
  if (!isVisible()) centre_on_screen(*this);
  show();
  raise();
}

void LayoutDialog::closeEvent(QCloseEvent* event) {
  // The game decides when the dialog goes; it answers by hiding it.
  event->ignore();
  // The dialog stays open until the receiver of closed hides it.
  emit closed();
}

// Escape arrives here. It too only signals closed and leaves hiding to the game.
void LayoutDialog::reject() { emit closed(); }

}  // namespace zelvo
