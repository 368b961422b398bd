// SPDX-License-Identifier: GPL-3.0-or-later
// The help window in English, on Qt's offscreen platform: its own words
// from the catalogue and the English page the build made beside the
// Turkish one, and the other language's page after a change of language.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <string>

#include "help_window.h"
#include "language/words.h"
#include "qt_ports.h"

namespace zelvo {
namespace {

// Letters found only in Turkish.
bool has_turkish_letter(const QString& text) {
  for (const char* letter : {"ç", "ğ", "ı", "İ", "ö", "ş", "ü", "Ç", "Ğ", "Ö", "Ş", "Ü"}) {
    if (text.contains(QString::fromUtf8(letter))) return true;
  }
  return false;
}

// Every word the window shows or gives to a screen reader, but the page.
QStringList window_words(const HelpWindow& help) {
  QStringList words{help.windowTitle(), help.search_field()->placeholderText(), help.contents()->accessibleName(),
                    help.page_view()->accessibleName(), help.search_result()->text()};
  for (const QLabel* label : help.findChildren<QLabel*>()) words << label->text() << label->accessibleName();
  for (const QPushButton* button : help.findChildren<QPushButton*>()) words << button->text();
  return words;
}

TEST(HelpWindowLanguage, EnglishWordsAndPageThenTurkishAfterTheChange) {
  // The build's own folder: the program's data, its pages and catalogue.
  const QtPlatform platform(ZELVO_RUNTIME_DIR);
  const Words english = load_words(ZELVO_RUNTIME_DIR, Language::english);
  ASSERT_FALSE(english.text("Nasıl oynanır") == "Nasıl oynanır") << "no English catalogue in " ZELVO_RUNTIME_DIR;
  Words words = english;
  HelpWindow help([&platform](Language language) { return platform.help_page_path(language); }, words);

  help.open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
  EXPECT_TRUE(help.page().endsWith(QStringLiteral("/help/en/index.html"))) << help.page().toStdString();
  EXPECT_EQ(help.windowTitle(), QString::fromUtf8("Zelvo Chess — Help"));
  ASSERT_GT(help.contents()->count(), 3);
  EXPECT_EQ(help.contents()->item(0)->text(), QStringLiteral("How to play"));
  EXPECT_FALSE(has_turkish_letter(help.page_view()->toPlainText()));
  QTest::keyClicks(help.search_field(), "king");
  EXPECT_TRUE(help.search_result()->text().startsWith(QStringLiteral("Matches: "))) << help.search_result()->text().toStdString();
  for (const QString& word : window_words(help))
    EXPECT_FALSE(has_turkish_letter(word)) << word.toStdString();
  QTest::keyClicks(help.search_field(), "zzz");
  EXPECT_EQ(help.search_result()->text(), QStringLiteral("Not found"));

  // Turkish chosen while the window is open: its words and page at once.
  words = Words{};
  help.language_changed();
  EXPECT_TRUE(help.page().endsWith(QStringLiteral("/help/index.html"))) << help.page().toStdString();
  EXPECT_EQ(help.windowTitle(), QString::fromUtf8("Zelvo Satranç — Yardım"));
  EXPECT_EQ(help.contents()->item(0)->text(), QString::fromUtf8("Nasıl oynanır"));
  EXPECT_EQ(help.search_result()->text(), QString::fromUtf8("Bulunamadı"));

  // English chosen while it is closed: English at the next opening.
  help.close();
  words = english;
  help.open();
  EXPECT_TRUE(help.page().endsWith(QStringLiteral("/help/en/index.html")));
  EXPECT_EQ(help.contents()->item(0)->text(), QStringLiteral("How to play"));
  EXPECT_EQ(help.windowTitle(), QString::fromUtf8("Zelvo Chess — Help"));
  help.close();
}

}  // namespace
}  // namespace zelvo

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
