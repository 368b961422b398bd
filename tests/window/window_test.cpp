// SPDX-License-Identifier: GPL-3.0-or-later
// The board window driven as a user drives it, on Qt's offscreen platform:
// mouse drags on the square images, the menu bar, start-up from a settings
// file and the exit. Mouse events go through the window, as a real pointer's
// do, so the square that was pressed receives the release.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextBrowser>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QVariantAnimation>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "about_dialog.h"
#include "artwork.h"
#include "board_picture.h"
#include "board_window.h"
#include "eval_graph.h"
#include "game/game.h"
#include "game/headless_ports.h"
#include "help_texts.h"
#include "help_window.h"
#include "layout_dialog.h"
#include "move_list_panel.h"
#include "qt_ports.h"
#include "twips.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

int sq(const char* name) { return (8 - (name[1] - '0')) * 8 + (name[0] - 'a'); }

// The picture holder (1..12) of each piece code.
const std::map<Code, int> holder_of = {
    {10, 1}, {-10, 2}, {32, 3}, {-32, 4}, {30, 5}, {-30, 6},
    {50, 7}, {-50, 8}, {90, 9}, {-90, 10}, {15000, 11}, {-10000, 12},
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    dir_ = fs::temp_directory_path() / ("zelvo_window_test_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  void TearDown() override {
    window_.reset();
    game_.reset();
    platform_.reset();
    fs::remove_all(dir_);
  }

  void write_settings(const std::string& text) { std::ofstream(dir_ / "zelvosatranc.ini") << text; }

  std::string read_settings() const {
    std::ifstream in(dir_ / "zelvosatranc.ini");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Creates the window with the game behind it and runs the game's
  // start-up, then shows it.
  void start() {
    platform_ = std::make_unique<QtPlatform>(dir_.string());
    game_ = std::make_unique<Game>(platform_.get(), nullptr, &sound_, &music_);
    window_ = std::make_unique<BoardWindow>(*game_, *platform_);
    window_->load();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  SquareView* square(int index) const { return window_->board_picture()->square(index); }

  // A drag with the left button from one square image to another, the way
  // a pointer does it: over the source, down, across, up.
  void drag(int from, int to) {
    SquareView* source = square(from);
    SquareView* target = square(to);
    QTest::mouseMove(source, source->rect().center());
    QTest::mousePress(source, Qt::LeftButton, {}, source->rect().center());
    QTest::mouseMove(target, target->rect().center());
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->rect().center());
  }

  // Every square image shows the picture of the piece on its square of the
  // live board, or nothing for an empty square, and stands where the game
  // placed it.
  void expect_board_drawn() const {
    const ViewModel& data = game_->view_model();
    for (int i = 0; i < 64; ++i) {
      SCOPED_TRACE("square " + std::to_string(i));
      const SquareView* view = square(i);
      const Code code = piece_at(game_->position(), i);
      if (code == 0) {
        EXPECT_TRUE(view->pixmap().isNull());
      } else {
        const int picture = data.piece_pictures[static_cast<std::size_t>(holder_of.at(code))];
        EXPECT_EQ(view->pixmap().toImage(), artwork::piece(picture).toImage());
        EXPECT_EQ(view->picture_rect().size(), artwork::piece(picture).deviceIndependentSize().toSize());
      }
      const SquareImage& c = data.squares[static_cast<std::size_t>(i)];
      EXPECT_EQ(view->picture_rect().topLeft(), QPoint(twips_to_pixels(c.left), twips_to_pixels(c.top)));
      EXPECT_TRUE(view->geometry().contains(view->picture_rect()));
    }
  }

  fs::path dir_;
  RecordingSoundPlayer sound_;
  RecordingMusicPlayer music_;
  std::unique_ptr<QtPlatform> platform_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<BoardWindow> window_;
};

TEST_F(WindowTest, DragE2E4PlaysTheMoveAndDrawsTheComputersAnswer) {
  start();
  expect_board_drawn();

  // Hovering names the piece.
  QTest::mouseMove(square(sq("e2")), square(sq("e2"))->rect().center());
  EXPECT_EQ(game_->view_model().hover_text, "Beyaz Piyon");

  drag(sq("e2"), sq("e4"));

  EXPECT_EQ(game_->view_model().ply_counter, 2);
  EXPECT_EQ(window_->ply_counter()->text(), "2");
  EXPECT_EQ(game_->view_model().last_drop, "E2-E4");
  EXPECT_EQ(piece_at(game_->position(), sq("e4")), piece::user_pawn);
  EXPECT_EQ(piece_at(game_->position(), sq("e2")), piece::empty);
  // The computer has moved one of its pieces since the user's ply.
  const BoardArray& after_user = game_->position().board_history[1];
  int changed = 0;
  for (int i = 0; i < 64; ++i)
    if (after_user(index_row(i), index_col(i)) != piece_at(game_->position(), i)) ++changed;
  EXPECT_GE(changed, 2);
  expect_board_drawn();
  EXPECT_EQ(window_->message_line()->text(), QString::fromUtf8("Sıra Sizde"));
  EXPECT_TRUE(window_->board_picture()->findChild<QWidget*>("computer_to")->isVisible());
}

TEST_F(WindowTest, ReleaseOffTheSquaresDoesNothing) {
  start();
  SquareView* e2 = square(sq("e2"));
  QTest::mouseMove(e2, e2->rect().center());
  QTest::mousePress(e2, Qt::LeftButton, {}, e2->rect().center());
  // Over the ruler strip left of the board.
  QWidget* client = window_->client_area();
  QTest::mouseMove(client, QPoint(10, 300));
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(10, 300));

  EXPECT_EQ(game_->view_model().ply_counter, 0);
  EXPECT_TRUE(sound_.played.empty());
  EXPECT_EQ(piece_at(game_->position(), sq("e2")), piece::user_pawn);
}

// A press and release on one square is a click: it picks the piece there,
// and a click on another square plays the move as a drop does.
TEST_F(WindowTest, ClickToMove) {
  start();
  BoardPicture* board = window_->board_picture();
  QTest::mouseClick(square(sq("e2")), Qt::LeftButton, {}, square(sq("e2"))->rect().center());
  EXPECT_EQ(board->selected(), sq("e2"));
  EXPECT_EQ(game_->view_model().ply_counter, 0);
  EXPECT_TRUE(sound_.played.empty());
  // The picked square again lets go; a computer piece is not picked.
  QTest::mouseClick(square(sq("e2")), Qt::LeftButton, {}, square(sq("e2"))->rect().center());
  EXPECT_EQ(board->selected(), -1);
  QTest::mouseClick(square(sq("e7")), Qt::LeftButton, {}, square(sq("e7"))->rect().center());
  EXPECT_EQ(board->selected(), -1);

  QTest::mouseClick(square(sq("e2")), Qt::LeftButton, {}, square(sq("e2"))->rect().center());
  QTest::mouseClick(square(sq("e4")), Qt::LeftButton, {}, square(sq("e4"))->rect().center());
  EXPECT_EQ(game_->view_model().ply_counter, 2);
  EXPECT_EQ(game_->view_model().last_drop, "E2-E4");
  EXPECT_EQ(piece_at(game_->position(), sq("e4")), piece::user_pawn);
  EXPECT_EQ(board->selected(), -1);
  EXPECT_NE(sound_.played[0].find("adim.wav"), std::string::npos);
  expect_board_drawn();

  // A drag still plays while a piece is picked, from where it started.
  QTest::mouseClick(square(sq("b1")), Qt::LeftButton, {}, square(sq("b1"))->rect().center());
  drag(sq("g1"), sq("f3"));
  EXPECT_EQ(game_->view_model().ply_counter, 4);
  EXPECT_EQ(piece_at(game_->position(), sq("f3")), piece::user_knight);
  EXPECT_EQ(board->selected(), -1);
}

// The board keeps the keys from the start: the cursor walks, Space picks
// and plays, a typed move is shown as typed and played with Enter, and a
// text that is no legal move is refused with its reason.
TEST_F(WindowTest, KeyboardPlay) {
  start();
  QApplication::setActiveWindow(window_.get());
  BoardPicture* board = window_->board_picture();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_EQ(QApplication::focusWidget(), board);
  auto keys = [board](std::initializer_list<Qt::Key> list) {
    for (Qt::Key key : list) QTest::keyClick(board, key);
  };
  EXPECT_EQ(board->cursor(), sq("e2"));
  keys({Qt::Key_Home, Qt::Key_PageUp});
  EXPECT_EQ(board->cursor(), sq("a8"));
  keys({Qt::Key_End, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up});
  EXPECT_EQ(board->cursor(), sq("e2"));

  keys({Qt::Key_Space, Qt::Key_Up});
  EXPECT_EQ(board->selected(), sq("e2"));
  keys({Qt::Key_Escape});
  EXPECT_EQ(board->selected(), -1);
  keys({Qt::Key_Down, Qt::Key_Space, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return});
  EXPECT_EQ(game_->view_model().ply_counter, 2);
  EXPECT_EQ(piece_at(game_->position(), sq("e4")), piece::user_pawn);

  // Typed: shown in the message line, played by Enter.
  QTest::keyClicks(board, "Af3");
  EXPECT_EQ(window_->message_line()->text(), "Hamle: Af3");
  keys({Qt::Key_Backspace});
  EXPECT_EQ(window_->message_line()->text(), "Hamle: Af");
  QTest::keyClicks(board, "3");
  keys({Qt::Key_Enter});
  EXPECT_EQ(game_->view_model().ply_counter, 4);
  EXPECT_EQ(piece_at(game_->position(), sq("f3")), piece::user_knight);

  QTest::keyClicks(board, "Nc3");
  keys({Qt::Key_Return});
  EXPECT_EQ(window_->message_line()->text(), QString::fromUtf8("Taş harfleri Ş V K F A: Nc3"));
  EXPECT_EQ(game_->view_model().ply_counter, 4);
  keys({Qt::Key_Escape});
  EXPECT_EQ(window_->message_line()->text(), QString::fromStdString(game_->view_model().status_text));
}

// What assistive technology reads: the board as a table of named cells
// with the cursor's cell focused, the message line and the ply counter in
// the window's tree, and the sentence naming the computer's answer.
TEST_F(WindowTest, AccessibleBoardAndStatus) {
  start();
  QApplication::setActiveWindow(window_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  BoardPicture* board = window_->board_picture();

  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->tableInterface()->rowCount(), 8);
  EXPECT_EQ(table->childCount(), 64);
  auto cell = [table](const char* name) {
    return table->tableInterface()->cellAt(8 - (name[1] - '0'), name[0] - 'a');
  };
  EXPECT_EQ(cell("e2")->text(QAccessible::Name), "e2, Beyaz Piyon");
  EXPECT_EQ(cell("e5")->text(QAccessible::Name), QString::fromUtf8("e5, boş"));
  EXPECT_EQ(cell("e8")->text(QAccessible::Name), QString::fromUtf8("e8, Siyah Şah"));
  EXPECT_EQ(cell("e2")->role(), QAccessible::Cell);
  EXPECT_EQ(cell("e2")->parent()->object(), board);
  EXPECT_EQ(table->indexOfChild(cell("e2")), sq("e2"));
  EXPECT_TRUE(cell("e2")->state().focused);
  EXPECT_FALSE(cell("e3")->state().focused);

  // The focus follows the cursor. (The events themselves need a real
  // accessibility bus: the test under tests/a11y listens to them.)
  QTest::keyClick(board, Qt::Key_Up);
  EXPECT_TRUE(cell("e3")->state().focused);

  // Both labels hang in the window's tree.
  auto in_tree = [](QAccessibleInterface* root, QObject* object) {
    std::vector<QAccessibleInterface*> todo = {root};
    while (!todo.empty()) {
      QAccessibleInterface* at = todo.back();
      todo.pop_back();
      if (at->object() == object) return true;
      for (int i = 0; i < at->childCount(); ++i)
        if (QAccessibleInterface* child = at->child(i)) todo.push_back(child);
    }
    return false;
  };
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window_.get());
  EXPECT_TRUE(in_tree(root, window_->message_line()));
  EXPECT_TRUE(in_tree(root, window_->ply_counter()));

  // A move: the cells are renamed and the message line says the answer.
  QTest::keyClick(board, Qt::Key_Down);
  QTest::keyClick(board, Qt::Key_Space);
  QTest::keyClick(board, Qt::Key_Up);
  QTest::keyClick(board, Qt::Key_Up);
  QTest::keyClick(board, Qt::Key_Space);
  ASSERT_EQ(game_->view_model().ply_counter, 2);
  EXPECT_EQ(cell("e4")->text(QAccessible::Name), "e4, Beyaz Piyon");
  EXPECT_EQ(cell("e2")->text(QAccessible::Name), QString::fromUtf8("e2, boş"));
  QAccessibleInterface* status = QAccessible::queryAccessibleInterface(window_->message_line());
  const QString said = status->text(QAccessible::Name);
  EXPECT_TRUE(said.startsWith("Bilgisayar ")) << said.toStdString();
  EXPECT_TRUE(said.contains(QString::fromUtf8(" oynadı."))) << said.toStdString();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window_->ply_counter())->text(QAccessible::Name),
            "Yarım hamle: 2");
}

// The cursor and the picked square show on light, dark and busy boards:
// the pick's green line lies on the square's edge, the cursor's black and
// white dashes inside it, clear of the frames of the last moves, whatever
// is under them.
TEST_F(WindowTest, CursorAndPickAreDrawnOnEveryBoard) {
  start();
  QApplication::setActiveWindow(window_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  BoardPicture* board = window_->board_picture();
  game_->click_square(sq("e2"));  // the pick stays through the changes of board
  for (const char* style : {"board_brown", "board_black_white", "board_neon"}) {
    SCOPED_TRACE(style);
    window_->menu_item(style)->trigger();
    board->setFocus();
    game_->place_cursor(sq("d3"));
    QTest::keyClick(board, Qt::Key_Up);  // the keyboard is in use: the cursor shows, on d4
    const QImage picture = board->inside()->grab().toImage();
    const QRect pick = board->cell_rect(sq("e2"));
    EXPECT_EQ(picture.pixelColor(pick.left() + 3, pick.center().y()), QColor(70, 240, 110));
    const QRect cursor = board->cell_rect(sq("d4"));
    const int inset = static_cast<int>(std::lround(cursor.width() * 0.13));
    int black = 0, white = 0;
    for (int y = cursor.top() + inset + 4; y < cursor.bottom() - inset - 4; ++y) {
      const QColor c = picture.pixelColor(cursor.left() + inset, y);
      if (c == Qt::black) ++black;
      if (c == Qt::white) ++white;
    }
    EXPECT_GT(black, 4);
    EXPECT_GT(white, 4);
  }
}

// The cursor square is drawn only while the keyboard is in use: not at
// start-up, from the first key, and no more after a press of the mouse.
// After F10 and Escape twice the board has the keys again.
TEST_F(WindowTest, CursorShowsOnlyWhileTheKeyboardIsUsed) {
  start();
  QApplication::setActiveWindow(window_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  BoardPicture* board = window_->board_picture();
  ASSERT_TRUE(board->hasFocus());
  EXPECT_FALSE(board->cursor_drawn());
  QTest::keyClick(board, Qt::Key_Up);
  EXPECT_TRUE(board->cursor_drawn());
  SquareView* g1 = square(sq("g1"));
  QTest::mousePress(g1, Qt::LeftButton, {}, g1->rect().center());
  EXPECT_FALSE(board->cursor_drawn());
  // The pressed knight's targets are marked, and go with the release.
  EXPECT_EQ(game_->view_model().target_marks[static_cast<std::size_t>(sq("f3"))], TargetMark::move);
  EXPECT_EQ(game_->view_model().target_marks[static_cast<std::size_t>(sq("g3"))], TargetMark::none);
  QTest::mouseRelease(g1, Qt::LeftButton, {}, g1->rect().center());
  game_->cancel_pick();
  QTest::keyClick(board, Qt::Key_Right);
  EXPECT_TRUE(board->cursor_drawn());

  QTest::keyClick(window_.get(), Qt::Key_F10);
  QMenu* first = window_->menuBar()->actions().first()->menu();
  ASSERT_TRUE(first);
  QTest::keyClick(first, Qt::Key_Escape);
  QTest::keyClick(window_->menuBar(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(board->hasFocus());
}

// The menu bar as text: one line per item, "Menu/Item<TAB>key", "Menu/-"
// for a separator, submenus nested.
void list_menu(const QMenu* menu, const QString& path, QStringList& out) {
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      out << path + "/-";
      continue;
    }
    const QString item = path + "/" + action->text();
    out << item + (action->shortcut().isEmpty() ? QString() : "\t" + action->shortcut().toString());
    if (action->menu()) list_menu(action->menu(), item, out);
  }
}

// The whole menu bar, as list_menu writes it.
QString menu_tree(const BoardWindow& window) {
  QStringList tree;
  for (const QAction* top : window.menuBar()->actions()) {
    tree << top->text();
    list_menu(top->menu(), top->text(), tree);
  }
  return tree.join("\n");
}

// Within each menu, and on the bar, every item has its own Alt letter.
void expect_unique_keys(const BoardWindow& window) {
  std::vector<const QMenu*> menus = {};
  for (const QMenu* menu : window.findChildren<QMenu*>()) menus.push_back(menu);
  menus.push_back(nullptr);  // the menu bar itself
  for (const QMenu* menu : menus) {
    const QList<QAction*> actions = menu ? menu->actions() : window.menuBar()->actions();
    QStringList keys;
    for (const QAction* action : actions) {
      if (action->isSeparator()) continue;
      const qsizetype amp = action->text().indexOf('&');
      ASSERT_GE(amp, 0) << action->text().toStdString();
      EXPECT_EQ(action->text().count('&'), 1) << action->text().toStdString();
      const QString key = action->text().mid(amp + 1, 1).toLower();
      EXPECT_FALSE(keys.contains(key)) << action->text().toStdString();
      keys << key;
    }
  }
}

// The menu bar in Turkish, as the game has always had it, with "Dil" (the
// language) added at the end of "Seçenekler".
const QStringList turkish_menu_tree = {
      "&Oyun",
      "&Oyun/&Yeni\tF2",
      "&Oyun/&Son Oyuna Devam Et",
      "&Oyun/-",
      "&Oyun/&Aç\tF3",
      "&Oyun/&Farklı Kaydet\tF4",
      "&Oyun/&PGN Olarak Kaydet...",
      "&Oyun/-",
      "&Oyun/&Hızlı Yükle\tF11",
      "&Oyun/Hızlı Kay&det\tF12",
      "&Oyun/-",
      "&Oyun/Çı&kış\tCtrl+Q",
      "&Seçenekler",
      "&Seçenekler/Ç&ok Kolay",
      "&Seçenekler/-",
      "&Seçenekler/&Kolay",
      "&Seçenekler/-",
      "&Seçenekler/&Zor",
      "&Seçenekler/-",
      "&Seçenekler/&Ekranı Ortala",
      "&Seçenekler/-",
      "&Seçenekler/&Tahtayı Düzenle",
      "&Seçenekler/-",
      "&Seçenekler/&Hamle Listesi\tF7",
      "&Seçenekler/Olası Hamleleri &Göster",
      "&Seçenekler/-",
      "&Seçenekler/&Pencere Boyutu",
      "&Seçenekler/&Pencere Boyutu/&Normal",
      "&Seçenekler/&Pencere Boyutu/%&150",
      "&Seçenekler/&Pencere Boyutu/%&200",
      "&Seçenekler/&Pencere Boyutu/&Serbest",
      "&Seçenekler/Hamleleri Ka&ydır",
      "&Seçenekler/-",
      "&Seçenekler/&Dil",
      "&Seçenekler/&Dil/&Türkçe",
      "&Seçenekler/&Dil/&English",
      "&Seçenekler/&Dil/&Masaüstünün Dili",
      "&Düzen",
      "&Düzen/&Geri\tF5",
      "&Düzen/İl&eri\tF6",
      "&Düzen/&Hamleyi Geri Al\tCtrl+Z",
      "&Düzen/Hamleyi Ye&niden Yap\tCtrl+Shift+Z",
      "&Düzen/&ArkaPlan",
      "&Düzen/&ArkaPlan/&Tahta",
      "&Düzen/&ArkaPlan/&MTalaş",
      "&Düzen/&ArkaPlan/&Bulutlar",
      "&Düzen/&ArkaPlan/&Siyah",
      "&Düzen/&Tahta",
      "&Düzen/&Tahta/&Kahverengi",
      "&Düzen/&Tahta/&Mavi",
      "&Düzen/&Tahta/&Siyah Beyaz",
      "&Düzen/&Tahta/&Tamtahta",
      "&Düzen/&Tahta/K&oyun TamTahta",
      "&Düzen/&Tahta/&CrossHatch",
      "&Düzen/&Tahta/&Neon",
      "&Düzen/Taş&lar",
      "&Düzen/Taş&lar/Tas&1",
      "&Düzen/Taş&lar/Tas&2",
      "&Düzen/Taş&lar/Tas&3",
      "&Düzen/Taş&lar/Tas&4",
      "&Düzen/Taş&lar/Tas&5",
      "&Düzen/&Cetvel",
      "&Düzen/&Müzik",
      "&Düzen/&Müzik/&Açık",
      "&Düzen/&Müzik/&Kapalı",
      "&Düzen/&Ses",
      "&Düzen/&Ses/&Açık",
      "&Düzen/&Ses/&Kapalı",
      "&Düzen/&ResimÇek\tF8",
      "&Düzen/-",
      "&Düzen/&FEN Kopyala",
      "&Düzen/&PGN Kopyala\tCtrl+C",
      "&Düzen/&Yapıştır\tCtrl+V",
      "&Yardım",
      "&Yardım/&Yardım Konuları\tF1",
      "&Yardım/&İpucu\tF9",
      "&Yardım/&Oyunu İncele",
      "&Yardım/İncelemeyi &Durdur",
      "&Yardım/-",
      "&Yardım/&Zelvo Satranç Hakkında",
};

TEST_F(WindowTest, MenuTreeHasItsCaptionsKeysAndSeparators) {
  start();
  EXPECT_EQ(menu_tree(*window_).toStdString(), turkish_menu_tree.join("\n").toStdString());
  expect_unique_keys(*window_);

  // Tests and tools find a command by its object name, so each has its own.
  // The walk goes down from the menu bar: the bar's overflow menu holds
  // some of the same actions again.
  QList<QAction*> commands = window_->actions() + window_->menuBar()->actions();
  for (qsizetype i = 0; i < commands.size(); ++i)
    if (const QMenu* submenu = commands[i]->menu()) commands += submenu->actions();
  QStringList names;
  for (const QAction* action : commands) {
    if (action->isSeparator()) continue;
    EXPECT_FALSE(action->objectName().isEmpty()) << action->text().toStdString();
    EXPECT_FALSE(names.contains(action->objectName())) << action->objectName().toStdString();
    names << action->objectName();
  }

  // F10 opens the first menu.
  QTest::keyClick(window_.get(), Qt::Key_F10);
  EXPECT_EQ(window_->menuBar()->activeAction(), window_->menuBar()->actions().first());
  QTest::keyClick(window_->menuBar()->actions().first()->menu(), Qt::Key_Escape);
}

// The menu bar in English: the same items, in the same places, with keys of
// their own within each menu.
QStringList english_menu_tree(const Words& words) {
  return {
      "&Game",
      "&Game/&New\tF2",
      "&Game/&Resume Last Game",
      "&Game/-",
      "&Game/&Open\tF3",
      "&Game/Save &As\tF4",
      "&Game/Save as &PGN...",
      "&Game/-",
      "&Game/&Quick Load\tF11",
      "&Game/Quick &Save\tF12",
      "&Game/-",
      "&Game/E&xit\tCtrl+Q",
      "&Options",
      "&Options/&Very Easy",
      "&Options/-",
      "&Options/&Easy",
      "&Options/-",
      "&Options/&Hard",
      "&Options/-",
      "&Options/&Centre Window",
      "&Options/-",
      "&Options/&Set Up the Board",
      "&Options/-",
      "&Options/&Move List\tF7",
      "&Options/Show &Possible Moves",
      "&Options/-",
      "&Options/&Window Size",
      "&Options/&Window Size/&Normal",
      "&Options/&Window Size/&150%",
      "&Options/&Window Size/&200%",
      "&Options/&Window Size/&Free",
      "&Options/&Glide Moves",
      "&Options/-",
      "&Options/&Language",
      "&Options/&Language/&Türkçe",
      "&Options/&Language/&English",
      "&Options/&Language/&Desktop Language",
      "&Edit",
      "&Edit/&Back\tF5",
      "&Edit/&Forward\tF6",
      "&Edit/&Undo Move\tCtrl+Z",
      "&Edit/&Redo Move\tCtrl+Shift+Z",
      "&Edit/Back&ground",
      "&Edit/Back&ground/&Wood",
      "&Edit/Back&ground/&Sawdust",
      "&Edit/Back&ground/&Clouds",
      "&Edit/Back&ground/&Black",
      "&Edit/B&oard",
      "&Edit/B&oard/&Brown",
      "&Edit/B&oard/B&lue",
      "&Edit/B&oard/Black and &White",
      "&Edit/B&oard/&Full Board",
      "&Edit/B&oard/&Sheep Full Board",
      "&Edit/B&oard/&CrossHatch",
      "&Edit/B&oard/&Neon",
      "&Edit/P&ieces",
      "&Edit/P&ieces/Set &1",
      "&Edit/P&ieces/Set &2",
      "&Edit/P&ieces/Set &3",
      "&Edit/P&ieces/Set &4",
      "&Edit/P&ieces/Set &5",
      "&Edit/Ru&ler",
      "&Edit/&Music",
      "&Edit/&Music/&On",
      "&Edit/&Music/O&ff",
      "&Edit/&Sound",
      "&Edit/&Sound/&On",
      "&Edit/&Sound/O&ff",
      "&Edit/S&creenshot\tF8",
      "&Edit/-",
      "&Edit/Copy F&EN",
      "&Edit/Copy &PGN\tCtrl+C",
      "&Edit/P&aste\tCtrl+V",
      "&Help",
      // The help topics' caption is the help window's own text.
      "&Help/" + QString::fromUtf8(std::string(words.text(help_texts::menu_item))) + "\tF1",
      "&Help/H&int\tF9",
      "&Help/&Review Game",
      "&Help/&Stop Review",
      "&Help/-",
      "&Help/&About Zelvo Chess",
  };
}

// "Seçenekler" > "Dil" > "English" turns every caption, the title and the
// names the window gives English at once, and keeps the choice as
// Language=en; "Türkçe" brings back the window as it was, byte for byte.
TEST_F(WindowTest, LanguageMenuChangesTheWindowsWordsAtOnceAndKeepsTheChoice) {
  start();
  const QString turkish_tree = menu_tree(*window_);
  const QString turkish_title = window_->windowTitle();
  ASSERT_EQ(turkish_title.toStdString(), "Zelvo Satranç");
  EXPECT_TRUE(window_->menu_item("language_desktop")->isChecked());
  EXPECT_EQ(square(sq("e4"))->accessibleName().toStdString(), "e4, boş");

  QAction* english = window_->menu_item("language_en");
  ASSERT_TRUE(english);
  english->trigger();
  ASSERT_EQ(game_->words().language(), Language::english) << "no English catalogue beside the test";
  EXPECT_TRUE(english->isChecked());
  EXPECT_FALSE(window_->menu_item("language_desktop")->isChecked());
  EXPECT_EQ(window_->windowTitle().toStdString(), "Zelvo Chess");
  EXPECT_EQ(menu_tree(*window_).toStdString(), english_menu_tree(game_->words()).join("\n").toStdString());
  expect_unique_keys(*window_);
  EXPECT_EQ(window_->board_picture()->accessibleName().toStdString(), "Chessboard");
  EXPECT_EQ(square(sq("e4"))->accessibleName().toStdString(), "e4, empty");
  EXPECT_EQ(window_->about_dialog()->windowTitle().toStdString(), "About Zelvo Chess 1.2");
  EXPECT_EQ(window_->layout_dialog()->button(1)->text().toStdString(), "Apply");
  EXPECT_EQ(window_->move_list_panel()->table()->horizontalHeaderItem(1)->text().toStdString(), "White");
  EXPECT_EQ(window_->message_line()->accessibleDescription().toStdString(), "Status");
  EXPECT_NE(read_settings().find("Language=en"), std::string::npos) << read_settings();

  window_->menu_item("language_tr")->trigger();
  EXPECT_EQ(game_->words().language(), Language::turkish);
  EXPECT_TRUE(window_->menu_item("language_tr")->isChecked());
  EXPECT_EQ(menu_tree(*window_).toStdString(), turkish_tree.toStdString());
  EXPECT_EQ(window_->windowTitle().toStdString(), turkish_title.toStdString());
  EXPECT_EQ(square(sq("e4"))->accessibleName().toStdString(), "e4, boş");
  EXPECT_EQ(window_->move_list_panel()->table()->horizontalHeaderItem(1)->text().toStdString(), "Beyaz");
  EXPECT_NE(read_settings().find("Language=tr"), std::string::npos) << read_settings();

  // The desktop's language, which this test's environment sets to Turkish.
  window_->menu_item("language_desktop")->trigger();
  EXPECT_TRUE(window_->menu_item("language_desktop")->isChecked());
  EXPECT_EQ(menu_tree(*window_).toStdString(), turkish_tree.toStdString());
}

// Ctrl+Z and Ctrl+Shift+Z from the board's keys take a whole move back and
// forward; a refused drop says why in the box and in its name; "Yeni" with
// moves in no file asks first, and "Vazgeç" keeps them.
TEST_F(WindowTest, TakeBackKeysReasonsAndTheQuestionBeforeANewGame) {
  start();
  QWidget* board = window_->board_picture();
  board->setFocus();
  drag(sq("e2"), sq("e4"));
  ASSERT_EQ(game_->position().ply, 2);
  QTest::keyClick(board, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(game_->position().ply, 0);
  QTest::keyClick(board, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(game_->position().ply, 2);

  drag(sq("d1"), sq("d4"));
  const QString why = QString::fromUtf8("Kural dışı hareket ettiniz. Yol kapalı: d2'de bir taş var.");
  EXPECT_TRUE(why.startsWith(window_->message_line()->text().chopped(1)));  // the box's first words, then "…"
  const auto* whole = window_->findChild<QLabel*>("whole_message_line");
  ASSERT_NE(whole, nullptr);
  EXPECT_TRUE(whole->isVisible());
  EXPECT_EQ(whole->text(), why);
  EXPECT_TRUE(window_->message_line()->accessibleName().contains(QString::fromUtf8("Yol kapalı: d2'de bir taş var.")));

  int asked = 0;
  platform_->set_replace_asker([&asked](const ReplaceQuestion&) {
    ++asked;
    return ReplaceAnswer{false, false};
  });
  QTest::keyClick(window_.get(), Qt::Key_F2);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(game_->position().ply, 2);
  QTest::keyClick(board, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(whole->isVisible());  // the box says something else now
}

// A PGN file dropped on the window opens the game chosen from its list; the
// clipboard items paste a FEN and copy the game.
TEST_F(WindowTest, DroppedFilesAndTheClipboard) {
  start();
  std::vector<GameListRow> listed;
  platform_->set_game_chooser([&listed](const std::vector<GameListRow>& rows) {
    listed = rows;
    return std::optional<std::size_t>(1);
  });
  const fs::path pgn = dir_ / "two.pgn";
  std::ofstream(pgn) << "[White \"A\"]\n\n1. e4 e5 *\n\n[White \"B\"]\n\n1. d4 d5 2. c4 c6 *\n";
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(pgn.string()))});
  // Qt takes a drop only on the widget that accepted the drag's entry.
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window_.get(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window_.get(), &drop);
  // The file is opened once the drop has ended.
  for (int wait = 0; wait < 200 && game_->position().ply != 4; ++wait) QTest::qWait(10);
  EXPECT_EQ(game_->position().ply, 4);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1].white, "B");

  QGuiApplication::clipboard()->setText(QStringLiteral("4k3/8/8/8/8/8/4P3/4K3 w - - 0 9"));
  window_->menu_item("paste_game")->trigger();
  EXPECT_EQ(game_->position().ply, 0);
  window_->menu_item("copy_fen")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "4k3/8/8/8/8/8/4P3/4K3 w - - 0 9");
  window_->menu_item("copy_pgn")->trigger();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 9\"]")));
}

TEST_F(WindowTest, CheckMarksFollowTheGame) {
  start();  // no settings file: easy, ruler on, music off, effects on
  auto checked = [this](const char* name) { return window_->menu_item(name)->isChecked(); };
  EXPECT_TRUE(checked("level_easy"));
  EXPECT_FALSE(checked("level_hard"));
  EXPECT_TRUE(checked("ruler"));
  EXPECT_FALSE(checked("music_on"));
  EXPECT_TRUE(checked("music_off"));
  EXPECT_TRUE(checked("sound_on"));
  EXPECT_FALSE(checked("sound_off"));
  EXPECT_FALSE(checked("setup_board"));

  window_->menu_item("level_hard")->trigger();
  EXPECT_FALSE(checked("level_easy"));
  EXPECT_TRUE(checked("level_hard"));
  // Choosing the checked item again keeps its mark.
  window_->menu_item("level_hard")->trigger();
  EXPECT_TRUE(checked("level_hard"));

  window_->menu_item("ruler")->trigger();
  EXPECT_FALSE(checked("ruler"));
  EXPECT_FALSE(window_->ruler_label(RulerSide::top, 0)->isVisible());
  window_->menu_item("music_on")->trigger();
  EXPECT_TRUE(checked("music_on"));
  EXPECT_FALSE(checked("music_off"));
  window_->menu_item("sound_off")->trigger();
  EXPECT_FALSE(checked("sound_on"));
  EXPECT_TRUE(checked("sound_off"));
  window_->menu_item("setup_board")->trigger();
  EXPECT_TRUE(checked("setup_board"));

  EXPECT_TRUE(checked("show_legal_targets"));
  window_->menu_item("show_legal_targets")->trigger();
  EXPECT_FALSE(checked("show_legal_targets"));
  EXPECT_NE(read_settings().find("LegalTargets=False"), std::string::npos);
}

// Off, the panel takes no room: the window is the one it has always been.
// On, it stands right of the board, follows the game, and a click on a
// move shows that ply.
// Level, board, piece set, background and window size: exactly one item of
// each carries the mark, the one in use, at start-up and after a choice.
TEST_F(WindowTest, ExclusiveChoicesCarryOneMark) {
  write_settings("[ZELVO SATRANC]\r\nLevel=2\r\nBoard=3\r\nStone=4\r\nBackGround=2\r\n");
  start();
  const struct {
    std::vector<const char*> items;
    const char* at_start;
    const char* chosen;
  } groups[] = {
      {{"level_very_easy", "level_easy", "level_hard"}, "level_hard", "level_very_easy"},
      {{"board_brown", "board_blue", "board_black_white", "board_full", "board_sheep_full", "board_crosshatch",
        "board_neon"},
       "board_black_white", "board_neon"},
      {{"pieces_1", "pieces_2", "pieces_3", "pieces_4", "pieces_5"}, "pieces_4", "pieces_1"},
      {{"background_wood", "background_sawdust", "background_clouds", "background_black"}, "background_sawdust",
       "background_black"},
      {{"window_size_normal", "window_size_150", "window_size_200", "window_size_free"}, "window_size_normal",
       "window_size_normal"},
  };
  for (const auto& group : groups) {
    for (const char* expected : {group.at_start, group.chosen}) {
      if (expected == group.chosen) window_->menu_item(expected)->trigger();
      for (const char* item : group.items) {
        QAction* action = window_->menu_item(item);
        ASSERT_NE(action, nullptr) << item;
        EXPECT_TRUE(action->isCheckable()) << item;
        EXPECT_EQ(action->isChecked(), std::string(item) == expected) << item << " after " << expected;
      }
    }
  }
}

// A size larger than the screen (the offscreen one is 800 x 600) gives the
// largest that fits; the choice itself is kept.
TEST_F(WindowTest, SizeThatDoesNotFitIsReduced) {
  write_settings("[ZELVO SATRANC]\r\nScale=200\r\n");
  start();
  EXPECT_LT(window_->scene_scale().factor, 2.0);
  EXPECT_TRUE(window_->screen()->availableGeometry().contains(window_->frameGeometry()));
  EXPECT_TRUE(window_->menu_item("window_size_200")->isChecked());
  EXPECT_EQ(game_->view_model().window_scale, 200);
}

TEST_F(WindowTest, MoveListPanelBesideTheBoard) {
  start();
  const QSize plain = window_->size();
  const QPoint client_at = window_->client_area()->pos();
  MoveListPanel* panel = window_->move_list_panel();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(window_->menu_item("show_move_list")->isChecked());

  window_->menu_item("show_move_list")->trigger();
  EXPECT_TRUE(window_->menu_item("show_move_list")->isChecked());
  QTRY_VERIFY(panel->isVisible());
  QTRY_VERIFY(window_->width() >= plain.width() + MoveListPanel::panel_width);
  EXPECT_EQ(window_->client_area()->size(), QSize(BoardWindow::client_width, BoardWindow::client_height));
  EXPECT_EQ(window_->client_area()->pos(), client_at);
  EXPECT_GT(panel->mapTo(window_.get(), QPoint(0, 0)).x(), window_->client_area()->geometry().right());

  drag(sq("e2"), sq("e4"));
  QTableWidget* table = panel->table();
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->item(0, 0)->text(), QString::fromUtf8("Başlangıç"));
  EXPECT_EQ(table->item(1, 0)->text(), "1.");
  EXPECT_EQ(table->item(1, 1)->text(), "e4");
  EXPECT_FALSE(table->item(1, 2)->text().isEmpty());
  EXPECT_TRUE(table->item(1, 2)->isSelected());
  EXPECT_EQ(panel->clock_label()->text().left(6), "Saat: ");

  const QRect e4 = table->visualItemRect(table->item(1, 1));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, e4.center());
  EXPECT_EQ(game_->position().ply, 1);
  EXPECT_EQ(window_->ply_counter()->text(), "1");
  EXPECT_TRUE(table->item(1, 1)->isSelected());
  EXPECT_FALSE(table->item(1, 2)->isSelected());

  window_->menu_item("show_move_list")->trigger();
  QTRY_VERIFY(!panel->isVisible());
  QTRY_COMPARE(window_->size(), plain);
  EXPECT_NE(read_settings().find("MoveList=False"), std::string::npos);
}

// A long game loaded into the panel shows its last move, and each step
// keeps the mark in sight; the computer's time is measured, not rounded to
// whole seconds.
TEST_F(WindowTest, MoveListKeepsTheMarkInSight) {
  start();
  window_->menu_item("show_move_list")->trigger();
  MoveListPanel* panel = window_->move_list_panel();
  QTRY_VERIFY(panel->isVisible());
  drag(sq("e2"), sq("e4"));
  EXPECT_TRUE(panel->computer_time_label()->text().endsWith(" ms")) << panel->computer_time_label()->text().toStdString();

  BoardState s;
  init_position(s);
  for (int p = 1; p <= 120; ++p) s.board_history[static_cast<std::size_t>(p)] = s.board_history[0];
  const std::string path = (dir_ / "long.zvc").string();
  ASSERT_TRUE(write_game_file(path, 120, s.board_history, PlyRecords{}));
  window_->menu_item("show_move_list")->trigger();  // loaded while the panel is hidden
  QTRY_VERIFY(!panel->isVisible());
  ASSERT_TRUE(game_->open_game_file(path));
  window_->menu_item("show_move_list")->trigger();
  QTRY_VERIFY(panel->isVisible());
  QTableWidget* table = panel->table();
  auto mark_in_sight = [table] {
    const QList<QTableWidgetItem*> marked = table->selectedItems();
    return marked.size() == 1 && table->viewport()->rect().contains(table->visualItemRect(marked.first()));
  };
  QTRY_VERIFY(mark_in_sight());
  for (const int ply : {1, 60, 119}) {
    game_->show_ply(ply);
    window_->refresh();
    EXPECT_TRUE(mark_in_sight()) << ply;
  }
}

TEST_F(WindowTest, StartsFromTheSettingsFile) {
  write_settings(
      "[ZELVO SATRANC]\nLevel=2\nBoard=5\nStone=3\nBackGround=3\n"
      "Window.Pos.X=1500\nWindow.Pos.Y=1200\nRuler=True\nMusic=False\n");
  start();

  EXPECT_TRUE(window_->menu_item("level_hard")->isChecked());
  EXPECT_FALSE(window_->menu_item("level_easy")->isChecked());
  EXPECT_EQ(game_->search().level, Level::hard);
  EXPECT_EQ(window_->pos(), QPoint(100, 80));
  // Board 5 is a 483-pixel bitmap in a box with a 2-pixel border.
  EXPECT_EQ(window_->board_picture()->size(), QSize(487, 487));
  EXPECT_EQ(window_->board_picture()->pos(), QPoint(24, 32));
  // Set 3 on a wide-framed board: square image 0 at 580, 610 twips and 63
  // at 6180, 6280, each to the nearest pixel; 32-pixel pictures.
  EXPECT_EQ(square(0)->picture_rect(), QRect(39, 41, 32, 32));
  EXPECT_EQ(square(63)->picture_rect(), QRect(412, 419, 32, 32));
  expect_board_drawn();
}

// With "Hamleleri Kaydır" on, the computer's piece travels from the square
// it left to the one it reached; the player's own move does not glide.
TEST_F(WindowTest, TheComputersMoveGlides) {
  start();
  ASSERT_TRUE(game_->view_model().glide_on);
  drag(sq("e2"), sq("e4"));
  const ShownComputerMove move = game_->view_model().computer_move;
  ASSERT_GE(move.from, 0);
  ASSERT_NE(move.from, move.to);
  auto* carried = window_->findChild<QWidget*>(QStringLiteral("carried_piece"));
  ASSERT_NE(carried, nullptr);
  ASSERT_TRUE(carried->isVisible());
  auto* glide = carried->findChild<QVariantAnimation*>();
  ASSERT_NE(glide, nullptr);
  ASSERT_EQ(glide->state(), QAbstractAnimation::Running);
  // The corners of the two squares' pictures, on the screen.
  const auto corner = [this](int index) {
    return square(index)->parentWidget()->mapToGlobal(square(index)->picture_rect().topLeft());
  };
  const QPoint from = corner(move.from), to = corner(move.to);
  // The piece on its target square is hidden while its picture travels.
  EXPECT_TRUE(square(move.to)->lifted());
  // Sampled half-way through, the picture stands on the line between the
  // two squares, clear of both.
  glide->setCurrentTime(glide->duration() / 2);
  const QPoint mid = carried->mapToGlobal(QPoint(0, 0));
  const auto length = [](QPoint a, QPoint b) { return std::hypot(double(a.x() - b.x()), double(a.y() - b.y())); };
  EXPECT_GT(length(from, mid), 4.0);
  EXPECT_GT(length(mid, to), 4.0);
  EXPECT_NEAR(length(from, mid) + length(mid, to), length(from, to), 2.0);
  // At its end it lands: the square shows the piece again.
  glide->setCurrentTime(glide->duration());
  QTest::qWait(20);
  EXPECT_FALSE(square(move.to)->lifted());
  EXPECT_FALSE(carried->isVisible());
}

TEST_F(WindowTest, TimersRunAsTheGameSays) {
  start();
  EXPECT_TRUE(window_->message_list_timer().isActive());
  EXPECT_TRUE(window_->clock_timer().isActive());
  EXPECT_EQ(window_->clock_timer().interval(), 1000);
  game_->announcer().set_clock_timer_enabled(false);
  game_->window_activated();
  window_->refresh();
  EXPECT_FALSE(window_->clock_timer().isActive());
  EXPECT_TRUE(window_->message_list_timer().isActive());
}

TEST_F(WindowTest, CentringPutsTheWindowInTheMiddleOfTheScreen) {
  start();
  window_->menu_item("centre_window")->trigger();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QSize outer = window_->frameGeometry().size();
  EXPECT_EQ(window_->pos(), QPoint(twips_to_pixels((screen.width() - outer.width()) * 15 / 2.0),
                                   twips_to_pixels((screen.height() - outer.height()) * 15 / 2.0)));
}

// Where the squares are painted on the board pictures, from the bitmap's
// top-left: a8's corner and the steps.
QRectF painted_square(QSize board, int index) {
  const bool wide_frame = board == QSize(483, 483);
  const double x0 = wide_frame ? 27 : 7, y0 = wide_frame ? 27 : 8;
  const double sx = wide_frame ? 429.0 / 8 : 470.0 / 8, sy = wide_frame ? 429.0 / 8 : 469.0 / 8;
  return {x0 + (index % 8) * sx, y0 + (index / 8) * sy, sx, sy};
}

// The ruler stands centred on the columns and rows of every board, and an
// activation puts a moved label back.
TEST_F(WindowTest, RulerStandsCentredOnTheSquares) {
  start();
  const char* boards[] = {"board_brown",      "board_blue",       "board_black_white", "board_full",
                          "board_sheep_full", "board_crosshatch", "board_neon"};
  for (const char* board : boards) {
    SCOPED_TRACE(board);
    window_->menu_item(board)->trigger();
    const QWidget* inside = window_->board_picture()->inside();
    const QPointF origin = inside->mapTo(window_->client_area(), QPoint(0, 0));
    for (int k = 0; k < 8; ++k) {
      const QPointF column = origin + painted_square(inside->size(), k).center();        // a8..h8
      const QPointF row = origin + painted_square(inside->size(), (7 - k) * 8).center();  // a1..a8
      for (const RulerSide side : {RulerSide::top, RulerSide::bottom}) {
        const QLabel* label = window_->ruler_label(side, k);
        EXPECT_NEAR(QRectF(label->geometry()).center().x(), column.x(), 1.0) << int(side) << k;
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
      }
      for (const RulerSide side : {RulerSide::left, RulerSide::right}) {
        const QLabel* label = window_->ruler_label(side, k);
        EXPECT_NEAR(QRectF(label->geometry()).center().y(), row.y(), 1.0) << int(side) << k;
        EXPECT_TRUE(label->alignment() & Qt::AlignVCenter);
      }
    }
  }
  EXPECT_EQ(window_->ruler_label(RulerSide::top, 0)->text(), "A");
  EXPECT_EQ(window_->ruler_label(RulerSide::right, 7)->text(), "8");
  const QPoint placed = window_->ruler_label(RulerSide::top, 0)->pos();
  window_->ruler_label(RulerSide::top, 0)->move(0, placed.y());  // moved away; the next activation puts it back
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(window_.get(), &activate);
  EXPECT_EQ(window_->ruler_label(RulerSide::top, 0)->pos(), placed);
  EXPECT_TRUE(window_->ruler_label(RulerSide::left, 0)->isVisible());
}

// A press and a release anywhere inside a painted square count as that
// square, for every piece set on both kinds of board; the cells tile the
// board.
TEST_F(WindowTest, WholeSquareTakesTheDrag) {
  start();
  BoardPicture* board = window_->board_picture();
  const char* sets[] = {"pieces_1", "pieces_2", "pieces_3", "pieces_4", "pieces_5"};
  for (const char* board_item : {"board_brown", "board_sheep_full"}) {
    window_->menu_item(board_item)->trigger();
    for (const char* set : sets) {
      SCOPED_TRACE(std::string(board_item) + " " + set);
      window_->menu_item(set)->trigger();
      const QSize bitmap = board->inside()->size();
      for (int i = 0; i < 64; ++i) {
        const QRect cell = square(i)->cell();
        EXPECT_TRUE(square(i)->geometry().contains(cell));
        const QRect seen = cell & board->inside()->rect();  // an edge cell may reach past the bitmap
        for (const QPoint corner : {seen.topLeft(), seen.topRight(), seen.bottomLeft(), seen.bottomRight()})
          EXPECT_EQ(board->square_at(board->inside()->mapToGlobal(corner)), i) << i;
        if (i % 8 < 7) {
          EXPECT_EQ(square(i + 1)->cell().left(), cell.right() + 1) << i;
        }
        if (i < 56) {
          EXPECT_EQ(square(i + 8)->cell().top(), cell.bottom() + 1) << i;
        }
        const QRectF painted = painted_square(bitmap, i);
        const QPoint painted_top_left(static_cast<int>(std::lround(painted.left())), static_cast<int>(std::lround(painted.top())));
        const QPoint painted_end(static_cast<int>(std::lround(painted.right())), static_cast<int>(std::lround(painted.bottom())));
        EXPECT_EQ(cell, QRect(painted_top_left, painted_end - QPoint(1, 1))) << i;
      }
    }
  }

  // Set 3's small figures: pressed in the top-left corner of e2's square,
  // released in the bottom-right corner of e4's.
  window_->menu_item("pieces_3")->trigger();
  SquareView* e2 = square(sq("e2"));
  SquareView* e4 = square(sq("e4"));
  ASSERT_FALSE(e2->picture_rect().contains(e2->cell().topLeft()));
  const QPoint press = e2->cell().topLeft() - e2->pos() + QPoint(1, 1);
  const QPoint release = e4->cell().bottomRight() - e4->pos() - QPoint(1, 1);
  QTest::mouseMove(e2, press);
  QTest::mousePress(e2, Qt::LeftButton, {}, press);
  QTest::mouseMove(e4, release);
  QTest::mouseRelease(e4, Qt::LeftButton, {}, release);
  EXPECT_EQ(game_->view_model().ply_counter, 2);
  EXPECT_EQ(piece_at(game_->position(), sq("e4")), piece::user_pawn);
}

// A failed save says so in a message box with the file and the reason.
TEST_F(WindowTest, FailedSaveShowsAMessageBox) {
  start();
  const std::string lost = (dir_ / "no such folder" / "oyun.zvc").string();
  platform_->set_file_dialog([&](const FileDialogOptions&, bool) { return lost; });
  QString title, text, button;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    button = box->button(QMessageBox::Ok)->text();
    box->accept();
  });
  window_->menu_item("save_game_as")->trigger();
  EXPECT_EQ(title, "Kaydedilemedi");
  EXPECT_EQ(text, QString::fromStdString("“" + lost + "” kaydedilemedi: klasör yok."));
  EXPECT_EQ(button, "Tamam");
}

// Both ways out store the settings with the window's last position.
TEST_F(WindowTest, ExitWritesTheSettings) {
  for (const bool from_menu : {true, false}) {
    SCOPED_TRACE(from_menu ? "Çıkış" : "title bar");
    TearDown();
    SetUp();
    start();
    window_->menu_item("level_hard")->trigger();
    window_->menu_item("board_neon")->trigger();  // not saved until the exit
    window_->move(150, 90);
    QTRY_COMPARE(window_->pos(), QPoint(150, 90));
    if (from_menu) window_->menu_item("exit_game")->trigger();
    else window_->close();
    EXPECT_FALSE(window_->isVisible());
    const std::string text = read_settings();
    EXPECT_NE(text.find("Window.Pos.X=2250"), std::string::npos) << text;
    EXPECT_NE(text.find("Window.Pos.Y=1350"), std::string::npos) << text;
    EXPECT_NE(text.find("Level=2"), std::string::npos) << text;
    EXPECT_NE(text.find("Board=7"), std::string::npos) << text;
    EXPECT_EQ(music_.commands.back(), "close all");
  }
}

TEST_F(WindowTest, AboutBoxHoldsTheBoardUntilTamam) {
  start();
  window_->menu_item("about")->trigger();
  AboutDialog* about = window_->about_dialog();
  ASSERT_TRUE(about->isVisible());
  EXPECT_EQ(about->size(), QSize(362, 530));
  EXPECT_FALSE(window_->isEnabled());
  EXPECT_TRUE(about->isEnabled());
  // The board takes no drag meanwhile.
  drag(sq("e2"), sq("e4"));
  EXPECT_EQ(game_->view_model().ply_counter, 0);

  // The help line opens the game's own help window, usable while the
  // board waits.
  QTest::mouseClick(about->address_label(), Qt::LeftButton);
  HelpWindow* help = window_->help_window();
  ASSERT_TRUE(help->isVisible());
  EXPECT_TRUE(help->isEnabled());
  help->close();

  QTest::mouseClick(about->ok_button(), Qt::LeftButton);
  EXPECT_FALSE(about->isVisible());
  EXPECT_TRUE(window_->isEnabled());
  // The keys are the board's again.
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_EQ(QApplication::focusWidget(), window_->board_picture());
  drag(sq("e2"), sq("e4"));
  EXPECT_EQ(game_->view_model().ply_counter, 2);

  // By keyboard: "Tamam" has the focus, Escape closes, the board has the
  // keys again.
  window_->menu_item("about")->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowActive(about));
  EXPECT_EQ(QApplication::focusWidget(), about->ok_button());
  QTest::keyClick(about, Qt::Key_Escape);
  EXPECT_FALSE(about->isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_EQ(QApplication::focusWidget(), window_->board_picture());
}

// LANGUAGE set for one test's life, whatever the machine's language.
class DesktopLanguage {
 public:
  explicit DesktopLanguage(const char* value)
      : had_(qEnvironmentVariableIsSet("LANGUAGE")), old_(qgetenv("LANGUAGE")) {
    qputenv("LANGUAGE", value);
  }
  ~DesktopLanguage() {
    if (had_) qputenv("LANGUAGE", old_);
    else qunsetenv("LANGUAGE");
  }
  DesktopLanguage(const DesktopLanguage&) = delete;
  DesktopLanguage& operator=(const DesktopLanguage&) = delete;

 private:
  bool had_;
  QByteArray old_;
};

// The help page shown by the game itself, worked by keyboard alone (in
// Turkish; help_window_test.cpp has it in English).
TEST_F(WindowTest, HelpWindowOpensWithF1AndSearches) {
  const DesktopLanguage turkish("tr");
  fs::create_directories(dir_ / "help");
  std::ofstream(dir_ / "help/index.html")
      << "<html><body><h1>Yardım</h1><p>Giriş.</p><h2>Nasıl oynanır</h2><p>Rok için şahı iki kare yana"
         " sürükleyin.</p><h2>Tuşlar</h2><p>F2 yeni oyun; rok da oynanır.</p></body></html>";
  start();
  QTest::keyClick(window_.get(), Qt::Key_F1);
  HelpWindow* help = window_->help_window();
  ASSERT_TRUE(help->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  EXPECT_EQ(QApplication::focusWidget(), help->page_view());
  EXPECT_NE(help->page_view()->toPlainText().indexOf(QString::fromUtf8("Rok için")), -1);

  // The headings are the contents; choosing one puts the page there.
  ASSERT_EQ(help->contents()->count(), 2);
  EXPECT_EQ(help->contents()->item(1)->text(), QString::fromUtf8("Tuşlar"));
  help->contents()->setCurrentRow(1);
  EXPECT_EQ(help->page_view()->textCursor().block().text(), QString::fromUtf8("Tuşlar"));

  // Ctrl+F, a word: every place counted, the next one chosen and F3 going
  // round the end of the page.
  QTest::keyClick(help, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), help->search_field());
  QTest::keyClicks(help->search_field(), "rok");
  EXPECT_EQ(help->search_result()->text(), QString::fromUtf8("2 yerde geçiyor"));
  const int first = help->page_view()->textCursor().selectionStart();
  QTest::keyClick(help, Qt::Key_F3);
  const int second = help->page_view()->textCursor().selectionStart();
  EXPECT_NE(first, second);
  QTest::keyClick(help, Qt::Key_F3);
  EXPECT_EQ(help->page_view()->textCursor().selectionStart(), first);
  QTest::keyClick(help, Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(help->page_view()->textCursor().selectionStart(), second);
  QTest::keyClicks(help->search_field(), "xyz");
  EXPECT_EQ(help->search_result()->text(), QString::fromUtf8("Bulunamadı"));

  QTest::keyClick(help, Qt::Key_Escape);
  EXPECT_FALSE(help->isVisible());

  // Without its page the window says which file it missed.
  fs::remove(dir_ / "help/index.html");
  window_->menu_item("help_topics")->trigger();
  EXPECT_NE(help->page_view()->toPlainText().indexOf(QString::fromStdString((dir_ / "help/index.html").string())), -1);
  EXPECT_EQ(help->contents()->count(), 0);
  // It goes with the board window, which would otherwise not end the program.
  window_->close();
  EXPECT_FALSE(help->isVisible());
}

// The keys desktop programs share work beside the game's F-keys.
TEST_F(WindowTest, StandardKeysBesideTheFunctionKeys) {
  start();
  std::vector<bool> dialogs;  // the file dialogs asked for: true for a save
  platform_->set_file_dialog([&dialogs](const FileDialogOptions&, bool save) -> std::optional<std::string> {
    dialogs.push_back(save);
    return std::nullopt;
  });
  // Each new game here drops a game of one move on purpose.
  platform_->set_replace_asker([](const ReplaceQuestion&) { return ReplaceAnswer{true, false}; });
  for (const auto key : {Qt::Key_F2, Qt::Key_N}) {
    drag(sq("e2"), sq("e4"));
    EXPECT_EQ(game_->view_model().ply_counter, 2);
    QTest::keyClick(window_.get(), key, key == Qt::Key_N ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_EQ(game_->view_model().ply_counter, 0) << QKeySequence(key).toString().toStdString();
  }
  const struct {
    QKeyCombination key;
    bool save;
  } file_keys[] = {{Qt::Key_F3, false}, {Qt::CTRL | Qt::Key_O, false},
                   {Qt::Key_F4, true},  {Qt::CTRL | Qt::Key_S, true}};
  for (const auto& [key, save] : file_keys) {
    dialogs.clear();
    QTest::keyClick(window_.get(), key.key(), key.keyboardModifiers());
    EXPECT_EQ(dialogs, std::vector<bool>{save}) << QKeySequence(key).toString().toStdString();
  }
  QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(read_settings().empty());  // the exit's steps ran
}

TEST_F(WindowTest, LayoutDialogMovesTheSquares) {
  start();
  QAction* layout_key = window_->findChild<QAction*>("layout_dialog_key");
  ASSERT_NE(layout_key, nullptr);
  EXPECT_EQ(layout_key->shortcut(), QKeySequence("Ctrl+Shift+L"));
  layout_key->trigger();
  LayoutDialog* dialog = window_->layout_dialog();
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), "Form1");
  EXPECT_EQ(dialog->text_box(3)->text(), "-470");
  // Screen readers hear what each box and pad is for.
  auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
  EXPECT_EQ(name(dialog->text_box(3)), QString::fromUtf8("Tahta.Pos.Y"));
  EXPECT_EQ(name(dialog->button(2)), QString::fromUtf8("Tahta.Pos.Y +10"));
  EXPECT_EQ(name(dialog->button(8)), QString::fromUtf8("Taş.Aralık.X -10"));

  QTest::mouseClick(dialog->button(1), Qt::LeftButton);  // "Değiştir"
  EXPECT_EQ(square(0)->picture_rect().topLeft(), QPoint(twips_to_pixels(-800), twips_to_pixels(-470 + 900)));

  // The upper "-" of the first pad, twice: 20 twips up.
  QTest::mouseClick(dialog->button(3), Qt::LeftButton);
  QTest::mouseClick(dialog->button(3), Qt::LeftButton);
  EXPECT_EQ(dialog->text_box(3)->text(), "-490");
  EXPECT_EQ(square(0)->picture_rect().topLeft(), QPoint(twips_to_pixels(-800), twips_to_pixels(-490 + 900)));

  // What is typed goes to the game and is applied by "Değiştir".
  dialog->text_box(4)->clear();
  QTest::keyClicks(dialog->text_box(4), "150");
  QTest::mouseClick(dialog->button(1), Qt::LeftButton);
  EXPECT_EQ(square(0)->picture_rect().left(), 10);

  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(game_->view_model().layout_dialog_open);
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window_->board_picture()));
}

// Every board bitmap has the side its style says, so the window finds the
// style's square grid from the bitmap alone.
TEST(BoardGeometry, EachBoardBitmapGivesItsStylesGrid) {
  for (int style = 1; style <= board_style_count; ++style) {
    SCOPED_TRACE(style);
    const QSize size = artwork::bitmap(100 + style).deviceIndependentSize().toSize();
    EXPECT_EQ(size, QSize(board_side(style), board_side(style)));
    const auto grid = bitmap_square_grid(size.width(), size.height());
    ASSERT_TRUE(grid);
    const SquareGrid expected = board_square_grid(style);
    EXPECT_EQ(grid->left, expected.left);
    EXPECT_EQ(grid->top, expected.top);
    EXPECT_EQ(grid->step_x, expected.step_x);
    EXPECT_EQ(grid->step_y, expected.step_y);
  }
  EXPECT_FALSE(bitmap_square_grid(480, 483));
}

TEST(QtPorts, TwipsAndFileFilters) {
  const std::pair<int, int> twips[] = {{580, 39}, {610, 41}, {6280, 419}, {-470, -31}, {-800, -53}, {0, 0}};
  for (auto [t, px] : twips) EXPECT_EQ(twips_to_pixels(t), px) << t;

  const std::pair<const char*, const char*> filters[] = {
      {"Zelvo Satranç Dosyası (*.zvc)|*.zvc||", "Zelvo Satranç Dosyası (*.zvc)"},
      {"Resim|*.bmp||", "Resim (*.bmp)"},
      {"A (*.a)|*.a|B|*.b;*.c", "A (*.a);;B (*.b *.c)"},
  };
  for (auto [in, out] : filters) EXPECT_EQ(qt_file_filter(in), QString::fromUtf8(out)) << in;
}

// The coach as the window shows it: F9 works while the search runs on its
// own thread and frames the piece; the review fills the graph under the
// move list, and a click on the graph shows that move.
TEST_F(WindowTest, CoachHintAndReviewGraph) {
  start();
  drag(sq("e2"), sq("e4"));
  QTest::keyClick(window_.get(), Qt::Key_F9);
  QTRY_VERIFY_WITH_TIMEOUT(game_->view_model().coach.hint_square >= 0, 30000);
  EXPECT_EQ(piece_at(game_->position(), game_->view_model().coach.hint_square) < 0, true);

  // "İncelemeyi Durdur" is there only while a review runs.
  QAction* stop = window_->menu_item("cancel_review");
  EXPECT_FALSE(stop->isEnabled());
  window_->menu_item("review_game")->trigger();
  EXPECT_EQ(stop->isEnabled(), game_->view_model().coach.review_running);
  EXPECT_TRUE(game_->view_model().move_list_on);
  EvalGraph* graph = window_->coach_panel()->graph();
  QTRY_VERIFY_WITH_TIMEOUT(!graph->points().empty(), 30000);
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_TRUE(graph->isVisible());
  EXPECT_TRUE(window_->coach_panel()->progress()->isHidden());
  QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(2, graph->height() / 2));
  EXPECT_EQ(game_->position().ply, 1);
}

}  // namespace
}  // namespace zelvo

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window as the tests know it, whatever the machine's language;
  // a test that wants English chooses it from the menu.
  qputenv("LANGUAGE", "tr");
  QApplication app(argc, argv);
  // The tests close the window more than once; the application stays.
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
