// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_window.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QResizeEvent>
#include <QScreen>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QVBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QTimer>

#include "about_dialog.h"
#include "artwork.h"
#include "backdrop.h"
#include "board_accessibility.h"
#include "board_picture.h"
#include "capture.h"
#include "eval_graph.h"
#include "game/board_geometry.h"
#include "game/file_reports.h"
#include "game/move_picking.h"
#include "help_texts.h"
#include "help_window.h"
#include "layout_dialog.h"
#include "move_list_panel.h"
#include "game/captions.h"
#include "qt_ports.h"
#include "qt_words.h"
#include "twips.h"

namespace zelvo {

namespace {

// A square as assistive technology names it: "e2, Beyaz Piyon" in
// Turkish (the game's own sentence, byte for byte), "e2, White Pawn" in
// English.
QString square_accessible_name(const Words& words, const BoardState& position, int index) {
  return QString::fromStdString(square_speech(position, index, words));
}

// A menu caption in the interface's language. A caption that Turkish
// spells like another one carries an empty place "{1}" to tell them apart.
QString menu_caption(const Words& words, const char* caption) { return qstr(words.fill(caption, {""})); }

QFont ruler_font(const SceneScale& scale = {}) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(scale.at(16));  // 12 point at 96 dpi
  font.setBold(true);
  return font;
}

// The status box and the ply counter: small framed captions.
QString status_style(const char* background, const char* text = "black", const SceneScale& scale = {}) {
  return QStringLiteral("QLabel { color: %2; background: %1; border: %3px solid black;"
                        " font-weight: bold; font-size: %4px; padding: 0 %5px; }")
      .arg(QString::fromLatin1(background), QString::fromLatin1(text))
      .arg(scale.at(1))
      .arg(scale.at(11))
      .arg(scale.at(2));
}

QLabel* status_label(const char* name, const char* colour, int width) {
  auto* label = new QLabel;
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setFixedSize(width, 19);
  label->setStyleSheet(status_style(colour));
  return label;
}

// The status box's colours: the usual pale blue, amber for a check, deep
// red with white letters for the end of the game (won or lost), pink for a
// move the game would not play.
QString status_kind_style(StatusKind kind, const SceneScale& scale = {}) {
  switch (kind) {
    case StatusKind::check: return status_style("rgb(255, 190, 80)", "black", scale);
    case StatusKind::end: return status_style("rgb(170, 20, 30)", "white", scale);
    case StatusKind::refused: return status_style("rgb(255, 190, 200)", "black", scale);
    case StatusKind::normal: break;
  }
  return status_style("rgb(192, 192, 255)", "black", scale);
}

// A ruler's letters stand on every background: on a busy one (the wood
// chips, the clouds) each carries a dark rim, which the plain ones need not.
class RulerText final : public QLabel {
 public:
  using QLabel::QLabel;
  void set_rim(bool rim) {
    if (rim == rim_) return;
    rim_ = rim;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!rim_) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QFontMetricsF metrics(font());
    const QSizeF size(metrics.horizontalAdvance(text()), metrics.ascent() - metrics.descent());
    const QPointF base((width() - size.width()) / 2, (height() + size.height()) / 2);
    path.addText(base, font(), text());
    p.setPen(QPen(QColor(0, 0, 0, 220), std::max(2.0, font().pixelSize() / 5.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.fillPath(path, palette().color(QPalette::WindowText));
  }

 private:
  bool rim_ = false;
};

constexpr int wood_chips_background = 202;
constexpr int clouds_background = 203;

constexpr int message_history_lines = 6;  // lines of the message list shown as the message line's tip

}  // namespace

// Every event the user makes goes to the game; then the widgets show what
// the game made of it.
template <class Event>
void BoardWindow::forward(Event&& event) {
  event();
  refresh();
}

BoardWindow::BoardWindow(Game& game, QtPlatform& platform)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      game_(game),
      platform_(platform),
      about_(std::make_unique<AboutDialog>()),
      help_(std::make_unique<HelpWindow>([&platform](Language language) { return platform.help_page_path(language); },
                                         game.words())),
      capture_(std::make_unique<ScreenCaptureCommand>()) {
  setObjectName(QStringLiteral("board_window"));
  // Before any widget of the board exists: an interface Qt makes for one
  // is kept for the widget's life.
  install_board_accessibility();
  platform_.attach(this);
  platform_.use_words(&game_.words());
  game_.attach_view(this);
  setWindowIcon(artwork::program_icon());
  setAcceptDrops(true);
  // A new size's pictures come from a thread of their own; once they are
  // all there, every picture on show is swapped for its sharp one.
  art_.paint_in_background(this, [this] { reload_pictures(); });

  auto* backdrop = new Backdrop;
  backdrop->setObjectName(QStringLiteral("client_area"));
  backdrop->setFixedSize(client_width, client_height);
  background_ = backdrop;
  setCentralWidget(backdrop);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // The ruler: letters above and below, numbers left and right. Index 0
  // holds "A" or "1".
  const QFont font = ruler_font();
  const char* sides[4] = {"top", "bottom", "left", "right"};
  for (std::size_t g = 0; g < 4; ++g)
    for (int k = 0; k < 8; ++k) {
      auto* label = new RulerText(backdrop);
      label->setObjectName(QStringLiteral("ruler_%1_%2").arg(QLatin1String(sides[g])).arg(k));
      label->setFont(font);
      label->setAlignment(Qt::AlignCenter);
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText, Qt::white);
      label->setPalette(palette);
      // The game places the boxes so that their middles are the columns'
      // and rows' middles.
      label->resize(g < 2 ? QSize(ruler_letter_width, ruler_letter_height)
                          : QSize(ruler_digit_width, ruler_digit_height));
      label->hide();
      ruler_[g * 8 + static_cast<std::size_t>(k)] = label;
    }

  // The board picture lies above the ruler labels.
  board_ = new BoardPicture(backdrop);
  board_->move(board_box_left, board_box_top);
  board_->raise();
  // A drag starts from the square the pointer last moved over: the game
  // is given that square with the drop.
  connect(board_, &BoardPicture::hovered, this, [this](int index) {
    drag_source_ = index;
    game_.hover_square(index);
  });
  connect(board_, &BoardPicture::drag_started, this, [this](int index) {
    // The button went down over this square, so the pointer has last
    // moved over it, even when no move reached us before the press.
    if (drag_source_ != index) {
      drag_source_ = index;
      game_.hover_square(index);
    }
    forward([&] { game_.press_square(index); });
  });
  // Anything that may play a move lets the computer answer within it; the
  // pointer says so meanwhile.
  auto playing = [this](std::function<void()> event) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The computer's answer glides to its square when the player wants it.
    board_->glide_next_move(game_.view_model().glide_on ? 200 : 0);
    forward(event);
    board_->glide_next_move(0);
    QGuiApplication::restoreOverrideCursor();
  };
  connect(board_, &BoardPicture::drag_ended, this, [this, playing](int index) {
    if (index < 0) {  // released over no square image: nothing is played
      forward([&] { game_.drag_cancelled(); });
      return;
    }
    playing([&] { game_.drop_dragged(drag_source_, index); });
  });
  connect(board_, &BoardPicture::clicked, this,
          [this, playing](int index) { playing([&] { game_.click_square(index); }); });
  connect(board_, &BoardPicture::cursor_step, this,
          [this](CursorStep step) { forward([&] { game_.move_cursor(step); }); });
  connect(board_, &BoardPicture::pick_key, this, [this, playing] { playing([&] { game_.pick_at_cursor(); }); });
  connect(board_, &BoardPicture::confirm_key, this,
          [this, playing] { playing([&] { game_.confirm_typed_move(); }); });
  connect(board_, &BoardPicture::cancel_key, this, [this] { forward([&] { game_.cancel_pick(); }); });
  connect(board_, &BoardPicture::erase_key, this, [this] { forward([&] { game_.erase_typed_char(); }); });
  connect(board_, &BoardPicture::text_typed, this,
          [this](const QString& text) { forward([&] { game_.type_move_text(text.toStdString()); }); });
  board_->setFocus();

  build_status();
  build_menus();
  add_standard_keys();
  build_move_list();
  retranslate();

  capture_->set_failure_report([this](const QString& path, int error) {
    const Words& words = game_.words();
    platform_.show_error(std::string(words.text(save_failed_title)),
                         save_failed_text(words, path.toStdString(), FileWriteResult{error}));
  });
  // No picture from the desktop's screenshot portal: told like every other
  // failure of the game.
  capture_->set_notice([this](QWidget*, const QString& text) {
    // The command's texts are Turkish; the message box says them in the
    // interface's language.
    const Words& words = game_.words();
    platform_.show_error(std::string(words.text(N_("ResimÇek"))), std::string(words.text(text.toStdString())));
  });

  connect(about_.get(), &AboutDialog::ok_clicked, this, [this] { forward([&] { game_.close_about(); }); });
  connect(about_.get(), &AboutDialog::address_clicked, this, &BoardWindow::open_help);

  layout_ = new LayoutDialog(this);
  connect(layout_, &LayoutDialog::text_edited, this,
          [this](int box, const QString& text) { game_.set_layout_text(box, text.toStdString()); });
  connect(layout_, &LayoutDialog::plus_minus, this,
          [this](int button) { forward([&] { game_.nudge_layout(button); }); });
  connect(layout_, &LayoutDialog::apply_clicked, this, [this] { forward([&] { game_.apply_layout(); }); });
  connect(layout_, &LayoutDialog::closed, this, [this] { forward([&] { game_.close_layout_dialog(); }); });

  connect(&message_list_timer_, &QTimer::timeout, this, [this] { forward([&] { game_.move_list_tick(); }); });
  connect(&clock_timer_, &QTimer::timeout, this, [this] { forward([&] { game_.clock_tick(); }); });
  connect(&coach_timer_, &QTimer::timeout, this, [this] { forward([&] { game_.coach_tick(); }); });
  coach_timer_.setInterval(50);
  message_list_timer_.setInterval(1000);
  clock_timer_.setInterval(1000);
  resize_timer_.setSingleShot(true);
  resize_timer_.setInterval(150);
  connect(&resize_timer_, &QTimer::timeout, this, [this] {
    if (window_scale_ == 0) apply_scale(fitting_scale(QSize(client_width, client_height), background_->size()));
  });
}

BoardWindow::~BoardWindow() {
  game_.attach_view(nullptr);
  platform_.attach(nullptr);
  platform_.use_words(nullptr);
}

void BoardWindow::build_status() {
  // The message line and the ply counter stand over the menu bar's free
  // right end: always in sight, and off the board and the ruler. They are
  // children of the window, not the menu bar's corner widget, because a
  // menu bar shows assistive technology its menus only.
  status_ = new QWidget(this);
  status_->setObjectName(QStringLiteral("status"));
  auto* row = new QHBoxLayout(status_);
  row->setContentsMargins(0, 1, 6, 1);
  row->setSpacing(6);
  message_ = status_label("message_line", "rgb(192, 192, 255)", 228);
  plies_ = status_label("ply_counter", "rgb(192, 255, 255)", 52);
  row->addWidget(message_);
  row->addWidget(plies_);
  menuBar()->installEventFilter(this);
  place_status();
}

void BoardWindow::show_whole_line(const QString& line, StatusKind kind) {
  if (line.isEmpty()) {
    if (whole_line_) whole_line_->hide();
    return;
  }
  if (!whole_line_) {
    whole_line_ = new QLabel(this);
    whole_line_->setObjectName(QStringLiteral("whole_message_line"));
    whole_line_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The box itself says it to assistive technology.
    whole_line_->setAccessibleName(QString());
  }
  whole_line_->setStyleSheet(status_kind_style(kind));
  whole_line_->setText(line);
  whole_line_->adjustSize();
  const QRect box(message_->mapTo(this, QPoint(0, 0)), message_->size());
  whole_line_->move(std::max(0, box.right() + 1 - whole_line_->width()), box.bottom() + 2);
  whole_line_->show();
  whole_line_->raise();
}

void BoardWindow::place_status() {
  const QRect bar = menuBar()->geometry();
  const QSize size = status_->sizeHint();
  status_->setGeometry(bar.right() + 1 - size.width(), bar.top(), size.width(), std::max(bar.height(), size.height()));
  status_->raise();
}

void BoardWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void BoardWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return;
  event->acceptProposedAction();
  const std::string path = urls.constFirst().toLocalFile().toStdString();
  // After the drop has ended: the file may bring up the list of its games,
  // which must not wait inside the drag's own event.
  QTimer::singleShot(0, this, [this, path] {
    forward([this, path] { game_.open_dropped_file(path); });
    return_focus();
  });
}

bool BoardWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menuBar() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) place_status();
  // F10 gives the menu bar the focus itself, so the bar does not know where
  // to give it back: Escape on the bar, with no menu open, hands the keys
  // to the board once the bar has let go.
  if (watched == menuBar() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
    QTimer::singleShot(0, this, [this] {
      if (!QApplication::activePopupWidget() && menuBar()->hasFocus()) return_focus();
    });
  return QMainWindow::eventFilter(watched, event);
}

void BoardWindow::build_menus() {
  QMenuBar* bar = menuBar();
  // Each caption is kept in Turkish, as written, and shown in the
  // interface's language (retranslate).
  auto item = [this](QMenu* menu, const char* name, const char* caption, std::function<void()> command,
                     QKeySequence key = {}, bool checkable = false) {
    QAction* action = menu->addAction(menu_caption(game_.words(), caption));
    captions_.emplace_back(action, caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setCheckable(checkable);
    connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
      forward(command);
      // A command may have run a file dialog; the keys go back to the board.
      return_focus();
    });
    return action;
  };
  auto submenu = [this](QMenu* parent, const char* name, const char* caption) {
    QMenu* menu = parent->addMenu(menu_caption(game_.words(), caption));
    captions_.emplace_back(menu->menuAction(), caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
  };
  auto top = [this, bar](const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(menu_caption(game_.words(), caption));
    captions_.emplace_back(menu->menuAction(), caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
  };
  Game& g = game_;

  QMenu* oyun = top("menu_game", N_("&Oyun"));
  item(oyun, "new_game", N_("&Yeni"), [&g] { g.start_new_game(); }, Qt::Key_F2);
  item(oyun, "resume_game", N_("&Son Oyuna Devam Et"), [&g] { g.resume_last_game(); });
  oyun->addSeparator();
  item(oyun, "open_game", N_("&Aç"), [&g] { g.open_game(); }, Qt::Key_F3);
  item(oyun, "save_game_as", N_("&Farklı Kaydet"), [&g] { g.save_game_as(); }, Qt::Key_F4);
  item(oyun, "export_pgn", N_("&PGN Olarak Kaydet..."), [&g] { g.export_pgn(); });
  oyun->addSeparator();
  item(oyun, "quick_load", N_("&Hızlı Yükle"), [&g] { g.quick_load(); }, Qt::Key_F11);
  item(oyun, "quick_save", N_("Hızlı Kay&det"), [&g] { g.quick_save(); }, Qt::Key_F12);
  oyun->addSeparator();
  item(oyun, "exit_game", N_("Çı&kış"), [&g] { g.exit_game(); });

  // Choices of which exactly one holds show it with a mark.
  auto exclusive = [this](const char* name, std::initializer_list<QAction*> actions) {
    auto* group = new QActionGroup(this);
    group->setObjectName(QString::fromLatin1(name));
    for (QAction* action : actions) {
      action->setCheckable(true);
      group->addAction(action);
    }
    return group;
  };
  QMenu* options = top("game_options", N_("&Seçenekler"));
  QAction* very_easy = item(options, "level_very_easy", N_("Ç&ok Kolay"), [&g] { g.set_level(0); }, {}, true);
  options->addSeparator();
  QAction* easy = item(options, "level_easy", N_("&Kolay"), [&g] { g.set_level(1); }, {}, true);
  options->addSeparator();
  QAction* hard = item(options, "level_hard", N_("&Zor"), [&g] { g.set_level(2); }, {}, true);
  exclusive("levels", {very_easy, easy, hard});
  options->addSeparator();
  item(options, "centre_window", N_("&Ekranı Ortala"), [&g] { g.centre_window(); });
  options->addSeparator();
  item(options, "setup_board", N_("&Tahtayı Düzenle"), [&g] { g.toggle_setup_mode(); }, {}, true);
  options->addSeparator();
  item(options, "show_move_list", N_("&Hamle Listesi"), [&g] { g.toggle_move_list(); }, Qt::Key_F7, true);
  item(options, "show_legal_targets", N_("Olası Hamleleri &Göster"), [&g] { g.toggle_legal_targets(); }, {}, true);
  options->addSeparator();
  QMenu* sizes = submenu(options, "menu_window_size", N_("&Pencere Boyutu"));
  QAction* size_normal = item(sizes, "window_size_normal", N_("&Normal"), [&g] { g.set_window_scale(100); }, {}, true);
  QAction* size_150 = item(sizes, "window_size_150", N_("%&150"), [&g] { g.set_window_scale(150); }, {}, true);
  QAction* size_200 = item(sizes, "window_size_200", N_("%&200"), [&g] { g.set_window_scale(200); }, {}, true);
  QAction* size_free = item(sizes, "window_size_free", N_("&Serbest"), [&g] { g.set_window_scale(0); }, {}, true);
  exclusive("window_sizes", {size_normal, size_150, size_200, size_free});
  item(options, "glide", N_("Hamleleri Ka&ydır"), [&g] { g.toggle_glide(); }, {}, true);
  options->addSeparator();
  // Each language is named in itself, in every language; the desktop's is
  // the one the environment asks for.
  QMenu* languages = submenu(options, "menu_language", N_("&Dil"));
  QAction* turkish = languages->addAction(QStringLiteral("&Türkçe"));
  turkish->setObjectName(QStringLiteral("language_tr"));
  QAction* english = languages->addAction(QStringLiteral("&English"));
  english->setObjectName(QStringLiteral("language_en"));
  QAction* desktop = languages->addAction(qstr(game_.words().text(N_("&Masaüstünün Dili"))));
  desktop->setObjectName(QStringLiteral("language_desktop"));
  captions_.emplace_back(desktop, N_("&Masaüstünün Dili"));
  for (const auto& [action, setting] : {std::pair{turkish, "tr"}, std::pair{english, "en"}, std::pair{desktop, ""}}) {
    const std::string chosen = setting;
    connect(action, &QAction::triggered, this, [this, chosen] {
      // Applied at once: the game tells its view, which sets every text
      // again (language_changed).
      forward([&] { game_.set_language(chosen); });
      return_focus();
    });
  }
  exclusive("languages", {turkish, english, desktop});

  QMenu* duzen = top("menu_edit", N_("&Düzen"));
  item(duzen, "step_back", N_("&Geri"), [&g] { g.step_back(); }, Qt::Key_F5);
  item(duzen, "step_forward", N_("İl&eri"), [&g] { g.step_forward(); }, Qt::Key_F6);
  item(duzen, "take_back_move", N_("&Hamleyi Geri Al"), [&g] { g.take_back_move(); }, QKeySequence::Undo);
  item(duzen, "redo_move", N_("Hamleyi Ye&niden Yap"), [&g] { g.redo_move(); }, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  QMenu* backgrounds = submenu(duzen, "menu_background", N_("&ArkaPlan"));
  const char* background_items[4][2] = {{"background_wood", N_("&Tahta")},
                                        {"background_sawdust", N_("&MTalaş")},
                                        {"background_clouds", N_("&Bulutlar")},
                                        {"background_black", N_("&Siyah")}};
  auto* background_group = exclusive("backgrounds", {});
  for (int n = 1; n <= 4; ++n) {
    QAction* action = item(backgrounds, background_items[n - 1][0], background_items[n - 1][1], [&g, n] { g.set_background(n); }, {}, true);
    background_group->addAction(action);
  }
  // TRANSLATORS: the menu of board styles. {1} is always empty: it only
  // tells this "&Tahta" (board) from the background of the same name (wood).
  QMenu* boards = submenu(duzen, "menu_board", N_("&Tahta{1}"));
  const char* board_items[7][2] = {{"board_brown", N_("&Kahverengi")},          {"board_blue", N_("&Mavi")},
                                   {"board_black_white", N_("&Siyah Beyaz")},   {"board_full", N_("&Tamtahta")},
                                   {"board_sheep_full", N_("K&oyun TamTahta")}, {"board_crosshatch", N_("&CrossHatch")},
                                   {"board_neon", N_("&Neon")}};
  auto* board_group = exclusive("boards", {});
  for (int n = 1; n <= 7; ++n)
    board_group->addAction(item(boards, board_items[n - 1][0], board_items[n - 1][1], [&g, n] { g.set_board_style(n); }, {}, true));
  QMenu* sets = submenu(duzen, "menu_pieces", N_("Taş&lar"));
  const char* set_items[5][2] = {{"pieces_1", N_("Tas&1")},
                                 {"pieces_2", N_("Tas&2")},
                                 {"pieces_3", N_("Tas&3")},
                                 {"pieces_4", N_("Tas&4")},
                                 {"pieces_5", N_("Tas&5")}};
  auto* set_group = exclusive("piece_sets", {});
  for (int n = 1; n <= 5; ++n)
    set_group->addAction(item(sets, set_items[n - 1][0], set_items[n - 1][1], [&g, n] { g.set_piece_style(n); }, {}, true));
  item(duzen, "ruler", N_("&Cetvel"), [&g] { g.toggle_ruler(); }, {}, true);
  QMenu* music = submenu(duzen, "menu_music", N_("&Müzik"));
  item(music, "music_on", N_("&Açık"), [&g] { g.set_music(true); }, {}, true);
  item(music, "music_off", N_("&Kapalı"), [&g] { g.set_music(false); }, {}, true);
  QMenu* effects = submenu(duzen, "menu_sound", N_("&Ses"));
  item(effects, "sound_on", N_("&Açık"), [&g] { g.set_sound(true); }, {}, true);
  item(effects, "sound_off", N_("&Kapalı"), [&g] { g.set_sound(false); }, {}, true);
  item(duzen, "screen_picture", N_("&ResimÇek"), [this] { capture_screen(); }, Qt::Key_F8);
  duzen->addSeparator();
  item(duzen, "copy_fen", N_("&FEN Kopyala"), [&g] {
    QGuiApplication::clipboard()->setText(QString::fromStdString(g.fen_for_copy()));
  });
  item(duzen, "copy_pgn", N_("&PGN Kopyala"), [&g] {
    QGuiApplication::clipboard()->setText(QString::fromStdString(g.pgn_for_copy()));
  }, QKeySequence(Qt::CTRL | Qt::Key_C));
  item(duzen, "paste_game", N_("&Yapıştır"), [&g] {
    g.paste_game_text(QGuiApplication::clipboard()->text().toStdString());
  }, QKeySequence(Qt::CTRL | Qt::Key_V));

  QMenu* help = top("help", N_("&Yardım"));
  // Not through `item`: the keys stay with the help window it opens.
  QAction* topics = help->addAction(qstr(game_.words().text(help_texts::menu_item)));
  captions_.emplace_back(topics, help_texts::menu_item);
  topics->setObjectName(QStringLiteral("help_topics"));
  topics->setShortcut(Qt::Key_F1);
  connect(topics, &QAction::triggered, this, &BoardWindow::open_help);
  // The coach stands in "Yardım": a menu of its own would push the menu bar
  // under the status box. A plain H is a typed move (h3), so the hint has a
  // function key.
  item(help, "hint", N_("&İpucu"), [&g] { g.ask_hint(); }, Qt::Key_F9);
  item(help, "review_game", N_("&Oyunu İncele"), [&g] {
    // The review's marks and graph live beside the move list.
    if (!g.view_model().move_list_on) g.toggle_move_list();
    g.review_game();
  });
  item(help, "cancel_review", N_("İncelemeyi &Durdur"), [&g] { g.cancel_review(); });
  help->addSeparator();
  item(help, "about", N_("&Zelvo Satranç Hakkında"), [&g] { g.show_about(); });

  // The layout dialog is in no menu; its key is the only way to it.
  auto* layout_key = new QAction(this);
  layout_key->setObjectName(QStringLiteral("layout_dialog_key"));
  layout_key->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
  connect(layout_key, &QAction::triggered, this, [this] { forward([&] { game_.open_layout_dialog(); }); });
  addAction(layout_key);

  // F10 opens the first menu, for those who work the menus by keyboard.
  auto* f10 = new QAction(this);
  f10->setObjectName(QStringLiteral("menu_key"));
  f10->setShortcut(Qt::Key_F10);
  connect(f10, &QAction::triggered, this, &BoardWindow::open_menu_bar);
  addAction(f10);
}

// The keys desktop programs share, beside the game's own F-keys, which stay
// first (and shown in the menus).
void BoardWindow::add_standard_keys() {
  const std::pair<const char*, QKeySequence> keys[] = {
      {"new_game", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {"open_game", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"save_game_as", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"exit_game", QKeySequence(Qt::CTRL | Qt::Key_Q)},
  };
  for (const auto& [name, key] : keys) {
    QAction* action = menu_item(name);
    if (!action) continue;
    QList<QKeySequence> shortcuts = action->shortcuts();
    shortcuts.append(key);
    action->setShortcuts(shortcuts);
  }
}

void BoardWindow::open_help() { help_->open(); }

void BoardWindow::open_menu_bar() {
  const QList<QAction*> menus = menuBar()->actions();
  if (menus.isEmpty()) return;
  menuBar()->setFocus(Qt::MenuBarFocusReason);
  menuBar()->setActiveAction(menus.first());
}

// The move list panel ("Seçenekler" > "Hamle Listesi"): a dock on the right
// that takes no part in the window while hidden, so the window without it
// is the one the game has always had.
void BoardWindow::build_move_list() {
  move_list_ = new MoveListPanel;
  connect(move_list_, &MoveListPanel::ply_clicked, this,
          [this](int ply) { forward([&] { game_.show_ply(ply); }); });
  move_list_dock_ = new QDockWidget(this);
  move_list_dock_->setObjectName(QStringLiteral("move_list_dock"));
  move_list_dock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
  move_list_dock_->setTitleBarWidget(new QWidget(move_list_dock_));
  // The coach's progress bar and graph stand under the list.
  auto* column = new QWidget;
  auto* column_layout = new QVBoxLayout(column);
  column_layout->setContentsMargins(0, 0, 0, 0);
  column_layout->setSpacing(0);
  coach_panel_ = new CoachPanel;
  connect(coach_panel_, &CoachPanel::ply_clicked, this, [this](int ply) { forward([&] { game_.show_ply(ply); }); });
  column_layout->addWidget(move_list_, 1);
  column_layout->addWidget(coach_panel_);
  move_list_dock_->setWidget(column);
  addDockWidget(Qt::RightDockWidgetArea, move_list_dock_);
  move_list_dock_->hide();
}

void BoardWindow::show_move_list(const ViewModel& data) {
  if (QAction* action = menu_item("level_very_easy")) action->setChecked(data.very_easy_checked);
  if (QAction* action = menu_item("show_move_list")) action->setChecked(data.move_list_on);
  if (data.move_list_on) move_list_->show_sheet(data.move_sheet);
  coach_panel_->show_data(data.coach, data.progress.value, data.progress.max);
  if (move_list_dock_->isHidden() == data.move_list_on) move_list_dock_->setVisible(data.move_list_on);
}

QAction* BoardWindow::menu_item(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

QLabel* BoardWindow::ruler_label(RulerSide side, int index) const {
  if (index < 0 || index >= 8) return nullptr;
  return ruler_[static_cast<std::size_t>(side) * 8 + static_cast<std::size_t>(index)];
}

void BoardWindow::load() {
  if (loaded_) return;
  // Centring at start-up measures the window: its layout first.
  layout()->activate();
  game_.start_up();
  loaded_ = true;
  // The start-up has read the language chosen, or the desktop's.
  retranslate();
  refresh();
  // Larger than the normal size, the window is kept on the screen.
  keep_on_screen();
  refresh();
}


void BoardWindow::reload_pictures() {
  if (background_bitmap_ != 0)
    background_->set_picture(art_.bitmap(background_bitmap_, background_scale_, devicePixelRatioF()));
  board_->reload_pictures();
  if (loaded_ && !refreshing_) refresh();
}

void BoardWindow::refresh() {
  if (refreshing_) return;
  refreshing_ = true;
  const ViewModel& data = game_.view_model();

  if (!data.title.empty()) setWindowTitle(qstr(game_.words().text(data.title)));
  if (data.window_scale != window_scale_) apply_window_size();
  if (data.background_bitmap != background_bitmap_) {
    background_bitmap_ = data.background_bitmap;
    background_->set_picture(art_.bitmap(background_bitmap_, background_scale_, devicePixelRatioF()));
  }
  board_->show_data(data);

  // The game's four label rows, in RulerSide order.
  const std::array<const std::array<RulerLabel, 8>*, 4> groups = {&data.ruler_top, &data.ruler_bottom, &data.ruler_left,
                                                                  &data.ruler_right};
  for (std::size_t g = 0; g < 4; ++g)
    for (std::size_t k = 0; k < 8; ++k) {
      const RulerLabel& source = (*groups[g])[k];
      QLabel* label = ruler_[g * 8 + k];
      label->setText(QString::fromStdString(source.caption));
      label->move(scene_origin_ + scale_.point(QPoint(source.left, source.top)));
      static_cast<RulerText*>(label)->set_rim(data.background_bitmap == wood_chips_background ||
                                              data.background_bitmap == clouds_background);
      label->setVisible(data.ruler_visible);
    }

  show_status(data);
  QStringList recent;
  const std::size_t first = data.messages.size() > message_history_lines ? data.messages.size() - message_history_lines : 0;
  for (std::size_t i = first; i < data.messages.size(); ++i) recent << QString::fromStdString(data.messages[i]);
  message_->setToolTip(recent.join(QLatin1Char('\n')));

  show_menu_marks(data);
  show_move_list(data);
  if (loaded_) {
    run_timer(message_list_timer_, data.move_list_timer_on);
    run_timer(clock_timer_, data.clock_running);
    run_timer(coach_timer_, data.coach.hint_running || data.coach.review_running);
    show_position(data);
  }
  show_dialogs(data);
  refreshing_ = false;
}

void BoardWindow::show_status(const ViewModel& data) {
  const QString line = QString::fromStdString(message_line_text(data, game_.words()));
  // A line longer than the box (a refusal with its reason) keeps its first
  // words in the box and is shown whole just under it when it comes.
  const QFontMetrics metrics(message_->font());
  const int room = message_->contentsRect().width() - 2 * message_->margin() - 4;
  const bool too_long = room > 0 && metrics.horizontalAdvance(line) > room;
  message_->setText(too_long ? metrics.elidedText(line, Qt::ElideRight, room) : line);
  if (line != shown_message_) show_whole_line(too_long ? line : QString(), data.status_kind);
  // The box is built with the normal colours, which status_kind_ starts at.
  if (data.status_kind != status_kind_) {
    status_kind_ = data.status_kind;
    message_->setStyleSheet(status_kind_style(status_kind_, scale_));
  }
  // What a screen reader hears of the message line: the game's sentence
  // about the last move when there is a new one (it names the computer's
  // answer, which the short line does not), otherwise the line itself.
  // Setting the name sends the change to assistive technology.
  if (data.spoken_serial != spoken_serial_) {
    spoken_serial_ = data.spoken_serial;
    message_->setAccessibleName(QString::fromStdString(data.spoken));
  } else if (line != shown_message_) {
    message_->setAccessibleName(line);
  }
  shown_message_ = line;

  const QString plies = QString::number(data.ply_counter);
  if (plies_->text() != plies) {
    plies_->setText(plies);
    plies_->setAccessibleName(qstr(game_.words().fill("Yarım hamle: {1}", {std::to_string(data.ply_counter)})));
  }

  for (int i = 0; i < 64; ++i) {
    const QString name = square_accessible_name(game_.words(), game_.position(), i);
    QString& shown = square_names_[static_cast<std::size_t>(i)];
    if (shown == name) continue;
    shown = name;
    board_->square(i)->setAccessibleName(name);
  }
}

void BoardWindow::show_menu_marks(const ViewModel& data) {
  const std::pair<const char*, bool> marks[] = {
      {"level_easy", data.easy_checked},       {"level_hard", data.hard_checked},
      {"ruler", data.ruler_checked},           {"setup_board", data.setup_mode},
      {"music_on", data.music_on_checked},     {"music_off", data.music_off_checked},
      {"sound_on", data.sound_on_checked},     {"sound_off", data.sound_off_checked},
      {"show_legal_targets", data.legal_targets_checked},
  };
  for (const auto& [name, checked] : marks)
    if (QAction* action = menu_item(name)) action->setChecked(checked);

  // The exclusive choices: the mark on the one in use.
  const auto mark = [this](const QString& name) {
    if (QAction* action = findChild<QAction*>(name)) action->setChecked(true);
  };
  static const char* const board_names[] = {"board_brown", "board_blue", "board_black_white", "board_full",
                                            "board_sheep_full", "board_crosshatch", "board_neon"};
  static const char* const background_names[] = {"background_wood", "background_sawdust", "background_clouds",
                                                 "background_black"};
  if (data.board_bitmap > 100 && data.board_bitmap <= 107) mark(QString::fromLatin1(board_names[data.board_bitmap - 101]));
  if (data.background_bitmap > 200 && data.background_bitmap <= 204)
    mark(QString::fromLatin1(background_names[data.background_bitmap - 201]));
  if (data.piece_pictures[1] >= 0) mark(QStringLiteral("pieces_%1").arg(data.piece_pictures[1] / 12 + 1));
  switch (data.window_scale) {
    case 0: mark(QStringLiteral("window_size_free")); break;
    case 150: mark(QStringLiteral("window_size_150")); break;
    case 200: mark(QStringLiteral("window_size_200")); break;
    default: mark(QStringLiteral("window_size_normal")); break;
  }
  if (QAction* glide = menu_item("glide")) glide->setChecked(data.glide_on);
  // There is a review to stop only while one runs.
  if (QAction* stop = menu_item("cancel_review")) stop->setEnabled(data.coach.review_running);
  const std::string& language = game_.settings().language;
  mark(QString::fromLatin1(language == "tr" ? "language_tr" : language == "en" ? "language_en" : "language_desktop"));
}

double BoardWindow::largest_fitting_scale() const {
  const QScreen* shown_on = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!shown_on) return 1.0;
  const QRect room = shown_on->availableGeometry();
  // What the window adds around the scene: the frame (a title bar's worth
  // before the window manager has framed it), the menu bar, which grows with
  // the status box on it, and the move list beside the board.
  const QSize frame = (frameGeometry().size() - geometry().size()).expandedTo(QSize(16, 40));
  const int menu = std::max(menuBar()->sizeHint().height() - 21, 0);
  const int width = client_width + (game_.view_model().move_list_on ? MoveListPanel::panel_width : 0);
  const double across = double(room.width() - frame.width()) / width;
  const double down = double(room.height() - frame.height() - menu) / (client_height + 21);
  return std::max(1.0, std::floor(std::min(across, down) * 20.0) / 20.0);
}

void BoardWindow::apply_window_size() {
  const ViewModel& data = game_.view_model();
  const bool was_free = window_scale_ == 0;
  window_scale_ = data.window_scale;
  const bool free = window_scale_ == 0;
  if (free != was_free) {
    // Only a freely sized window can be maximised; a fixed one offers no
    // button that would do nothing.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowMaximizeButtonHint, free);
    layout()->setSizeConstraint(free ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
    if (free) {
      background_->setMinimumSize(client_width, client_height);
      background_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (shown) show();
  }
  if (free) {
    // It opens at the normal size; the scene then follows the window.
    apply_scale(fitting_scale(QSize(client_width, client_height), background_->size()));
    return;
  }
  const double wanted = window_scale_ == 150 ? 1.5 : window_scale_ == 200 ? 2.0 : 1.0;
  apply_scale(std::min(wanted, largest_fitting_scale()));
  keep_on_screen();
}

void BoardWindow::keep_on_screen() {
  if (!loaded_) return;
  layout()->activate();
  adjustSize();
  const QScreen* shown_on = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!shown_on) return;
  // A window grown past the screen's edge comes back into the middle.
  const QRect room = shown_on->availableGeometry();
  const QSize frame = frameGeometry().size() - geometry().size();
  const QRect outer(QPoint(twips_to_pixels(game_.view_model().window_left), twips_to_pixels(game_.view_model().window_top)),
                    size() + frame);
  if (window_scale_ != 100 && !room.contains(outer)) game_.centre_window();
}

void BoardWindow::apply_scale(double factor) {
  const bool free = window_scale_ == 0;
  const SceneScale scale{factor};
  const bool changed = scale.factor != scale_.factor;
  scale_ = scale;
  if (!free) background_->setFixedSize(scale_.size(QSize(client_width, client_height)));
  // The background covers the whole client area, a freely sized one too.
  const QSize area = background_->size();
  const double cover = std::max({scale_.factor, std::ceil(area.width() / 1024.0 * 20.0) / 20.0,
                                 std::ceil(area.height() / 768.0 * 20.0) / 20.0});
  if (cover != background_scale_ || changed) {
    background_scale_ = free ? cover : scale_.factor;
    if (background_bitmap_ != 0)
      background_->set_picture(art_.bitmap(background_bitmap_, background_scale_, devicePixelRatioF()));
  }
  if (changed) {
    board_->set_scale(scale_, &art_);
    const QFont font = ruler_font(scale_);
    for (std::size_t g = 0; g < ruler_.size(); ++g) {
      ruler_[g]->setFont(font);
      ruler_[g]->resize(scale_.size(g < 16 ? QSize(ruler_letter_width, ruler_letter_height)
                                          : QSize(ruler_digit_width, ruler_digit_height)));
    }
    for (QLabel* label : {message_, plies_}) {
      const QSize normal(label == message_ ? 228 : 52, 19);
      label->setFixedSize(scale_.size(normal));
    }
    message_->setStyleSheet(status_kind_style(status_kind_, scale_));
    plies_->setStyleSheet(status_style("rgb(192, 255, 255)", "black", scale_));
    if (!scale_.plain()) menuBar()->setMinimumHeight(status_->sizeHint().height());
    else menuBar()->setMinimumHeight(0);
    move_list_->set_scale(scale_.factor);
    place_status();
  }
  place_scene();
  if (changed && loaded_ && !refreshing_) refresh();
}

void BoardWindow::place_scene() {
  const QSize scene = scale_.size(QSize(client_width, client_height));
  const QSize area = background_->size();
  scene_origin_ = window_scale_ == 0 ? QPoint(std::max(0, (area.width() - scene.width()) / 2),
                                              std::max(0, (area.height() - scene.height()) / 2))
                                     : QPoint();
  board_->move(scene_origin_ + scale_.point(QPoint(board_box_left, board_box_top)));
  const ViewModel& data = game_.view_model();
  const std::array<const std::array<RulerLabel, 8>*, 4> groups = {&data.ruler_top, &data.ruler_bottom, &data.ruler_left,
                                                                  &data.ruler_right};
  for (std::size_t g = 0; g < 4; ++g)
    for (std::size_t k = 0; k < 8; ++k)
      ruler_[g * 8 + k]->move(scene_origin_ + scale_.point(QPoint((*groups[g])[k].left, (*groups[g])[k].top)));
}

void BoardWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (window_scale_ != 0) return;
  // The scene keeps its place in the middle at once; its pictures are
  // painted at the new size once the resizing stops.
  place_scene();
  resize_timer_.start();
}

void BoardWindow::show_position(const ViewModel& data) {
  // The game keeps the outer window's corner in twips.
  const QPoint target(twips_to_pixels(data.window_left), twips_to_pixels(data.window_top));
  if (pos() != target) move(target);
}

void BoardWindow::show_dialogs(const ViewModel& data) {
  setEnabled(data.board_enabled);
  bool closed = false;
  if (data.about_open && !about_->isVisible()) {
    about_->show_centred();
  } else if (!data.about_open && about_->isVisible()) {
    about_->hide();
    closed = true;
  }
  if (data.layout_dialog_open) {
    layout_->show_texts(data.layout_texts);
    // Disabling the board window must not reach its layout dialog.
    layout_->setEnabled(true);
    if (!layout_->isVisible()) layout_->show_centred();
  } else if (layout_->isVisible()) {
    layout_->hide();
    closed = true;
  }
  if (closed) return_focus();
}

void BoardWindow::return_focus() {
  if (about_->isVisible() || layout_->isVisible() || !isVisible() || !isEnabled()) return;
  activateWindow();
  board_->setFocus(Qt::OtherFocusReason);
}

void BoardWindow::run_timer(QTimer& timer, bool enabled) {
  if (enabled && !timer.isActive()) timer.start();
  else if (!enabled && timer.isActive()) timer.stop();
}

void BoardWindow::board_changed() {
  board_->show_data(game_.view_model());
  board_->repaint();
}

void BoardWindow::message_line_changed() {
  show_status(game_.view_model());
  message_->repaint();
}

void BoardWindow::window_data_changed() { refresh(); }

void BoardWindow::language_changed() {
  retranslate();
  help_->language_changed();
  platform_.use_qt_translations(game_.words().language());
  // The name assistive technology reports, once the window has given it
  // (before, it is the window class, which stays plain ASCII).
  const QString name = QApplication::applicationName();
  if (name == QString::fromUtf8("Zelvo Satranç") || name == QStringLiteral("Zelvo Chess"))
    QApplication::setApplicationName(qstr(game_.words().text("Zelvo Satranç")));
  refresh();
}

// Every text the window holds of its own, from the game's words.
void BoardWindow::retranslate() {
  const Words& words = game_.words();
  for (const auto& [action, caption] : captions_)
    if (action) action->setText(menu_caption(words, caption));
  message_->setAccessibleDescription(qstr(words.text("Durum")));
  plies_->setAccessibleDescription(qstr(words.text("Yarım hamle sayısı")));
  if (!plies_->text().isEmpty())
    plies_->setAccessibleName(qstr(words.fill("Yarım hamle: {1}", {plies_->text().toStdString()})));
  square_names_.fill(QString());  // said again by the next refresh
  board_->set_words(words);
  move_list_->set_words(words);
  coach_panel_->set_words(words);
  about_->set_words(words);
  if (layout_) layout_->set_words(words);
  capture_->set_filter(qstr(words.text(N_("Resim Dosyası (*.bmp)"))));
  const ViewModel& data = game_.view_model();
  if (!data.title.empty()) setWindowTitle(qstr(words.text(data.title)));
}

// The About box opens from the window data, like everything else.
void BoardWindow::show_about() { refresh(); }

void BoardWindow::close_window() { close(); }

void BoardWindow::capture_screen() { capture_->run(this); }

bool BoardWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && loaded_) forward([&] { game_.window_activated(); });
  return QMainWindow::event(event);
}

void BoardWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  place_status();
  // The board has the keys from the start, with or without a window manager.
  if (!event->spontaneous()) return_focus();
}

void BoardWindow::closeEvent(QCloseEvent* event) {
  // The title bar's close and "Çıkış" end the same way.
  help_->close();  // the program ends with its last window
  game_.shut_down();
  refresh();
  event->accept();
}

void BoardWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (loaded_) game_.window_moved(static_cast<float>(pos().x() * twips_per_pixel),
                                  static_cast<float>(pos().y() * twips_per_pixel));
}

}  // namespace zelvo
