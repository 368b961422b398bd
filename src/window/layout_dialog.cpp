// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "centre_on_screen.h"

namespace zelvo {

LayoutDialog::LayoutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("layout_dialog"));
  // "Form1" is the title this dialog has always shown, kept as a look of
  // the game; assistive technology gets a name that says what it is.
  setWindowTitle(QStringLiteral("Form1"));
  setAccessibleName(QString::fromUtf8("Kare yerleşimi"));
  setModal(false);
  resize(341, 188);
  setSizeGripEnabled(true);

  struct Box {
    int left, top;
    const char* caption;
    const char* name;
  };
  static constexpr Box boxes[5] = {
      {0, 0, "", ""},
      {8, 32, "Taş.Aralık.Y", "row_step"},
      {8, 96, "Taş.Aralık.X", "col_step"},
      {120, 32, "Tahta.Pos.Y", "top"},
      {120, 96, "Tahta.Pos.X", "left"},
  };
  for (int n = 1; n <= 4; ++n) {
    const Box& b = boxes[n];
    auto* label = new QLabel(QString::fromUtf8(b.caption), this);
    label->setGeometry(b.left, b.top - 19, 105, 17);
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(b.name));
    box->setGeometry(b.left, b.top, 97, 25);
    label->setBuddy(box);  // the caption names the box for screen readers
    boxes_[static_cast<std::size_t>(n)] = box;
    connect(box, &QLineEdit::textEdited, this, [this, n](const QString& text) { emit text_edited(n, text); });
  }

  auto* apply = new QPushButton(QStringLiteral("Değiştir"), this);
  apply->setObjectName(QStringLiteral("apply"));
  apply->setGeometry(64, 136, 81, 33);
  apply->setAutoDefault(false);
  buttons_[1] = apply;
  connect(apply, &QPushButton::clicked, this, &LayoutDialog::apply_clicked);

  struct Pad {
    const char* caption;
    int left, top;
  };
  static constexpr Pad pads[10] = {
      {"", 0, 0},      {"", 0, 0},       {"+", 264, 64},  {"-", 264, 16},  {"+", 288, 40},
      {"-", 240, 40},  {"-", 264, 104},  {"+", 264, 152}, {"-", 240, 128}, {"+", 288, 128},
  };
  QFont pad_font = font();
  pad_font.setPixelSize(18);  // 13.5 point at 96 dpi
  pad_font.setBold(true);
  static constexpr int pad_box[10] = {0, 0, 3, 3, 4, 4, 1, 1, 2, 2};  // the box each pad changes
  for (int n = 2; n <= 9; ++n) {
    const bool plus = pads[n].caption[0] == '+';
    auto* button = new QPushButton(QString::fromLatin1(pads[n].caption), this);
    button->setObjectName(QString::fromLatin1(boxes[pad_box[n]].name) +
                          (plus ? QStringLiteral("_plus") : QStringLiteral("_minus")));
    button->setGeometry(pads[n].left, pads[n].top, 25, 25);
    button->setFont(pad_font);
    button->setAutoDefault(false);
    // "+" and "-" alone say nothing of what they change.
    button->setAccessibleName(QString::fromUtf8(boxes[pad_box[n]].caption) + QLatin1Char(' ') +
                              QString::fromLatin1(pads[n].caption) + QStringLiteral("10"));
    buttons_[static_cast<std::size_t>(n)] = button;
    connect(button, &QPushButton::clicked, this, [this, n] { emit plus_minus(n); });
  }
}

void LayoutDialog::show_texts(const std::array<std::string, 5>& texts) {
  for (int n = 1; n <= 4; ++n) {
    QLineEdit* box = boxes_[static_cast<std::size_t>(n)];
    const QString text = QString::fromStdString(texts[static_cast<std::size_t>(n)]);
    if (box->text() != text) box->setText(text);
  }
}

void LayoutDialog::show_centred() {
  if (!isVisible()) centre_on_screen(*this);
  show();
  raise();
}

void LayoutDialog::closeEvent(QCloseEvent* event) {
  // The game decides when the dialog goes; it answers by hiding it.
  event->ignore();
  emit closed();
}

void LayoutDialog::reject() { emit closed(); }

}  // namespace zelvo
