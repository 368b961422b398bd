// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board window: the background, the board picture with its square
// images and markers, the ruler, the message line and ply counter, the menu
// bar and the two timers. It is the game's view of its ViewModel:
// every user event goes to the Game, and after each one the widgets are
// brought up to date from the data. It keeps no game state of its own.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "game/game.h"
#include "scaled_art.h"
#include "scene_scale.h"

class QAction;
class QDockWidget;
class QLabel;

namespace zelvo {

class AboutDialog;
class Backdrop;
class BoardPicture;
class HelpWindow;
class LayoutDialog;
class MoveListPanel;
class CoachPanel;
class QtPlatform;
class ScreenCaptureCommand;

// The ruler's four rows of labels: letters above and below the board,
// numbers left and right of it.
enum class RulerSide { top, bottom, left, right };

class BoardWindow final : public QMainWindow, public GameView {
  Q_OBJECT
 public:
  // The client area below the menu bar, fixed.
  static constexpr int client_width = 538;
  static constexpr int client_height = 549;

  // Becomes the game's view, and the window that `platform` (the game's
  // system services) puts its dialogs over.
  BoardWindow(Game& game, QtPlatform& platform);
  ~BoardWindow() override;

  // The game's start-up, then the widgets from its data. Runs once, before
  // the window is first shown.
  void load();

  // Everything, from the window data.
  void refresh();

  // The game's requests as its view.
  void board_changed() override;         // the board picture, painted before returning
  void message_line_changed() override;  // the message line, painted before returning
  void window_data_changed() override;
  void language_changed() override;
  void show_about() override;
  void close_window() override;

  // What the tests drive and look at.
  BoardPicture* board_picture() const { return board_; }
  QWidget* client_area() const { return centralWidget(); }
  QLabel* message_line() const { return message_; }  // the status box
  QLabel* ply_counter() const { return plies_; }
  QLabel* ruler_label(RulerSide side, int index) const;  // index 0 holds "A" or "1"
  QAction* menu_item(const char* name) const;
  AboutDialog* about_dialog() const { return about_.get(); }
  HelpWindow* help_window() const { return help_.get(); }
  LayoutDialog* layout_dialog() const { return layout_; }
  MoveListPanel* move_list_panel() const { return move_list_; }
  CoachPanel* coach_panel() const { return coach_panel_; }
  QWidget* status_box() const { return status_; }
  const QTimer& message_list_timer() const { return message_list_timer_; }
  const QTimer& clock_timer() const { return clock_timer_; }
  // The scene's scale now: 1 at the normal size.
  SceneScale scene_scale() const { return scale_; }
  // Whether the pictures of a new size are still being painted.
  bool pictures_pending() const { return art_.painting(); }
  // The largest scale of the scene whose window fits the screen.
  double largest_fitting_scale() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Files dropped on the window: saved games and PGN files.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  template <class Event>
  void forward(Event&& event);

  void build_menus();
  void retranslate();
  void build_status();
  void show_status(const ViewModel& data);
  void show_menu_marks(const ViewModel& data);
  void show_position(const ViewModel& data);
  void show_dialogs(const ViewModel& data);
  void place_status();
  // Gives the keyboard back to the board once no dialog of the game is
  // open; asks for the window's activation too, which without a window
  // manager is what brings the keys back at all.
  void return_focus();
  void open_menu_bar();
  void run_timer(QTimer& timer, bool enabled);
  void build_move_list();
  void show_move_list(const ViewModel& data);
  void show_whole_line(const QString& line, StatusKind kind);
  void open_layout_dialog();
  void capture_screen();
  void open_help();
  void add_standard_keys();
  // The window's size from "Pencere Boyutu": fixed at a scale, or free with
  // the scene following the window. Redraws everything at the new scale.
  void reload_pictures();
  void apply_window_size();
  void apply_scale(double factor);
  void place_scene();
  void keep_on_screen();

  Game& game_;
  int drag_source_ = -1;  // the square the pointer last moved over, where a drag starts
  QtPlatform& platform_;
  BoardPicture* board_ = nullptr;
  Backdrop* background_ = nullptr;  // the client area, showing the chosen background
  std::array<QLabel*, 32> ruler_{};  // top, bottom, left, right (RulerSide order), 8 each
  QWidget* status_ = nullptr;  // the message line and ply counter, over the menu bar's right end
  QLabel* message_ = nullptr;
  QLabel* plies_ = nullptr;
  QLabel* whole_line_ = nullptr;  // a status line too long for its box, shown whole under it
  unsigned spoken_serial_ = 0;  // the game's last sentence already given to the message line
  QString shown_message_;
  // Each menu caption's Turkish text, shown in the interface's language.
  std::vector<std::pair<QPointer<QAction>, const char*>> captions_;
  std::array<QString, 64> square_names_{};
  QTimer message_list_timer_;  // each new exchange into the message list, once a second
  QTimer clock_timer_;         // the game's clock, once a second
  std::unique_ptr<AboutDialog> about_;  // a window of its own: it stays usable while this one is disabled
  std::unique_ptr<HelpWindow> help_;    // the same
  LayoutDialog* layout_ = nullptr;
  QDockWidget* move_list_dock_ = nullptr;
  MoveListPanel* move_list_ = nullptr;
  CoachPanel* coach_panel_ = nullptr;  // under the move list
  QTimer coach_timer_;                 // polls the coach while it works
  std::unique_ptr<ScreenCaptureCommand> capture_;
  int background_bitmap_ = 0;
  StatusKind status_kind_ = StatusKind::normal;
  bool loaded_ = false;
  bool refreshing_ = false;
  ScaledArt art_;
  SceneScale scale_;
  int window_scale_ = -1;  // the "Pencere Boyutu" choice the window was last built for
  QPoint scene_origin_;    // the scene's top-left in the client area (centred when free)
  double background_scale_ = 1.0;
  QTimer resize_timer_;    // a freely sized window paints its new size once the resizing stops
};

}  // namespace zelvo
