// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole game without pictures, as a player uses it. The window draws
// the view model and forwards the player's input to the commands below,
// named for what the player asks; it keeps no state of its own. The Game
// owns every piece of state (game/game_context.h) and hands the work to its
// parts: the board's looks, the announcements and sounds, the ply history,
// the move list and clock, the options and the saved-game commands.
//
// Every command runs to its end on the caller's thread. A drop runs the
// user's move, the computer's whole turn and both ply records before it
// returns; the board is repainted at once on the way, so a move is on the
// screen before the search holds the thread. While the About box is open
// (the board disabled) the commands do nothing.
//
// A file that cannot be written or read is reported through the system's
// message box and leaves the game as it was; a cancelled dialog or a
// missing sound device simply leaves things as they were.

#include <string>
#include <string_view>
#include <vector>

#include "files/file_writer.h"
#include "game/announcer.h"
#include "game/board_hints.h"
#include "game/captions.h"
#include "game/coach_desk.h"
#include "game/computer_turn_view.h"
#include "game/file_commands.h"
#include "game/game_clock.h"
#include "game/game_context.h"
#include "game/game_import.h"
#include "game/looks.h"
#include "game/move_frames.h"
#include "game/move_log.h"
#include "game/move_outcome.h"
#include "game/move_picking.h"
#include "game/options.h"
#include "game/ply_history.h"
#include "game/ports.h"
#include "game/replace_guard.h"
#include "game/take_back.h"
#include "game/view_model.h"
#include "records/saved_game.h"
#include "sound/players.h"

namespace zelvo {

class Game {
 public:
  // Any port may be null: no services means no dialogs (a cancel), every
  // file in the current folder; no view means no repaints; no players mean
  // silence.
  Game(SystemServices* services, GameView* view, SoundPlayer* sound, MusicPlayer* music);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  // The view may come after the game: the window is made for a game.
  void attach_view(GameView* view) {
    relay_.window = view;
    g_.window = view ? &relay_ : nullptr;
  }

  // ---- What the window and the tests read. ----
  // What the window draws: made afresh from the parts before every repaint.
  const ViewModel& view_model() const { return view_; }
  const BoardState& position() const { return g_.board; }
  const SearchState& search() const { return g_.search; }
  const Settings& settings() const { return g_.settings; }
  // The texts in the interface's language, for the window's own words.
  const Words& words() const { return g_.words; }
  const PlyRecords& ply_records() const { return history_.records(); }
  bool setup_mode() const { return shown_.setup_mode; }
  // How the game on the board has ended, seen at the ply on view: only its
  // last ply can be an end (records/game_end.h).
  GameEnd game_end() const;
  bool finished() const { return game_end() != GameEnd::none; }
  const GameClock& clock() const { return clock_; }

  // ---- The window's life. ----
  void start_up();          // reads the settings and sets up the first game
  void window_activated();  // places the ruler labels again
  void shut_down();         // keeps the game and the settings (runs once)
  void window_moved(float left_twips, float top_twips);

  // ---- The board. ----
  // The user's move from one square index to another: the one way a move
  // is played, whatever the player used (a drag, a click, the keys, a typed
  // move) and for an imported game and zelvo-cli. It says what happened.
  MoveOutcome play_move(int from, int to);
  // The pointer is over a square: its piece's name shows, nothing else.
  void hover_square(int index);
  // The button went down on a square (a drag or a click begins), and a
  // drag that ended off the board: the pressed piece's targets show between
  // the two.
  void press_square(int index);
  void drag_cancelled();
  // Moving without a drag (game/move_picking.h). The mouse's commands hide
  // the cursor square, the keyboard's show it.
  void click_square(int index);
  void move_cursor(CursorStep step);
  void place_cursor(int index) { picker_.place_cursor(index); }
  void pick_at_cursor();
  void cancel_pick();
  // A drag from `from` ended over `to`.
  void drop_dragged(int from, int to);
  void play_picked(int from, int to) { picker_.play_picked(from, to); }
  void type_move_text(std::string_view text);
  void erase_typed_char();
  void confirm_typed_move();

  // ---- "Oyun". ----
  void start_new_game();    // "Yeni", F2
  void resume_last_game();  // "Son Oyuna Devam Et": the game kept at the last exit
  void open_game();         // "Aç", F3
  void save_game_as();      // "Farklı Kaydet", F4
  void export_pgn();        // "PGN Olarak Kaydet..."
  void quick_load();        // "Hızlı Yükle", F11
  void quick_save();        // "Hızlı Kaydet", F12
  void exit_game();         // "Çıkış"

  // ---- Games from other programs, and to them (game/game_import.h). ----
  void open_dropped_file(const std::string& path);  // a file dropped on the window
  void paste_game_text(const std::string& text);    // "Yapıştır", Ctrl+V
  std::string fen_for_copy() const { return imports_.fen_text(); }  // "FEN Kopyala"
  std::string pgn_for_copy() const { return imports_.pgn_text(); }  // "PGN Kopyala", Ctrl+C
  // An imported game on the board, as a PGN file or a paste puts it there.
  void install_imported(const ImportedGame& imported) {
    imports_.install(imported);
    changed();
  }

  // ---- "Seçenekler". ----
  void set_level(int level);  // 0 "Çok Kolay" (2 plies), 1 "Kolay", 2 "Zor"
  void centre_window();       // "Ekranı Ortala"
  void toggle_setup_mode();   // "Tahtayı Düzenle"
  void toggle_move_list();    // "Hamle Listesi", F7
  void toggle_legal_targets();  // "Olası Hamleleri Göster"
  void set_window_scale(int percent);  // "Pencere Boyutu": 100, 150, 200, or 0 for "Serbest"
  void toggle_glide();                 // "Hamleleri Kaydır"
  // "Dil": "tr", "en", or empty for the desktop's language. Applied at
  // once: the view's texts are made again and the window is told.
  void set_language(const std::string& setting);

  // ---- "Düzen". ----
  void step_back();       // "Geri", F5: one ply back
  void step_forward();    // "İleri", F6
  // A whole move at a time (game/take_back.h): back to the last position
  // where the user is to move, and forward again.
  void take_back_move();  // "Hamleyi Geri Al", Ctrl+Z
  void redo_move();       // "Hamleyi Yeniden Yap", Ctrl+Shift+Z
  void set_background(int n);   // 1..4
  void set_board_style(int n);  // 1..7
  void set_piece_style(int n);  // 1..5
  void toggle_ruler();          // "Cetvel"
  void set_music(bool on);      // "Müzik"
  void set_sound(bool on);      // "Ses": the sound effects

  // ---- "Yardım": the coach. ----
  void ask_hint();       // "İpucu", F9: the piece, then its target, then the move and why
  void review_game();    // "Oyunu İncele"
  void cancel_review();  // "İncelemeyi Durdur"
  // The window's poll while the coach works (game/coach_desk.h).
  void coach_tick();
  const CoachDesk& coach() const { return coach_; }

  // ---- "Yardım". ----
  void show_about();   // "Zelvo Satranç Hakkında": the board waits until it closes
  void close_about();  // its "Tamam"

  // The history bar moved: a change shows that ply.
  void show_ply(int ply);
  // The two timers, once a second each.
  void move_list_tick();
  void clock_tick();

  // The layout dialog (Ctrl+Shift+L), which moves the square images by
  // hand: its four boxes 1..4 and its "+"/"-" buttons 2..9.
  void open_layout_dialog();
  void set_layout_text(int box, const std::string& text);
  void nudge_layout(int button);
  void apply_layout();
  void close_layout_dialog();
  // Plays a2-a3 for the user without an answer: a key kept for testing the board.
  void play_a2_a3();

  // ---- Files without a dialog. ----
  // Loads a saved game as "Aç" does; false (and nothing changed) when the
  // file is missing or damaged, the reason in last_read_error(). Nothing is
  // shown to the user.
  bool open_game_file(const std::string& path) {
    const bool opened = files_.open_game_file(path);
    changed();
    return opened;
  }
  ReadError last_read_error() const { return files_.last_read_error(); }
  // A saved game named on the command line: opened as "Aç" opens the file
  // chosen in its dialog, a refusal said in the same words.
  void open_file_argument(const std::string& path);
  FileWriteResult save_game_file(const std::string& path) { return files_.save_game_file(path); }
  FileWriteResult save_pgn_file(const std::string& path) { return files_.save_pgn_file(path); }
  std::string quick_save_path() const { return files_.quick_save_path(); }
  std::string autosave_file() const { return files_.autosave_file(); }
  const std::string& game_path() const { return files_.game_path(); }

  // ---- For zelvo-cli and the tests. ----
  // The settings to play with, as if read at start-up; nothing is written.
  void use_settings(const Settings& settings) { g_.settings = settings; }
  // Every announcement ("announce<code>") and sound ("sound:<file>") is
  // appended here in the order they happen.
  void set_event_log(std::vector<std::string>* log) { g_.event_log = log; }
  // The computer's turn: the engine's, unless a test scripts one. With it,
  // whether the turn will find a move, asked before it runs so that the
  // status box does not say "Düşünüyor..." to a player who has won; without
  // it the box always says so.
  void set_computer_turn(ComputerTurn turn, AnswerCheck check = {}) {
    computer_turn_ = std::move(turn);
    answer_check_ = std::move(check);
  }
  // The message list, the status box and the sounds, as the game uses them.
  Announcer& announcer() { return announcer_; }

 private:
  void changed();
  // Builds the view model from the parts.
  void present();
  // What is drawn over the board follows the position on view.
  void follow_position();
  void refresh_move_sheet();
  void reset_for_new_game();  // the message list, the clock and a new position
  // Another game was put on the board (a load, an import): the clock and
  // the box start from it, and no file lacks it.
  void game_installed();
  void setup_new_game();      // a new position and records only
  MoveOutcome user_move(int from_index, int to_index);
  // The game's last ply, on view, is the computer's empty answer to the
  // user's winning move.
  bool user_has_won() const {
    return g_.board.ply == history_.last_ply() && ends_in_user_win(g_.board.board_history, g_.board.ply);
  }
  // The box says what the position on view is.
  void show_position_status();

  // Tells the window of each repaint, with the view model made afresh first.
  struct WindowRelay final : GameView {
    explicit WindowRelay(Game& g) : game(g) {}
    void board_changed() override { game.present(), window->board_changed(); }
    void message_line_changed() override { game.present(), window->message_line_changed(); }
    void window_data_changed() override { game.present(), window->window_data_changed(); }
    void hover_changed() override { game.present(), window->hover_changed(); }
    void show_about() override { window->show_about(); }
    void close_window() override { window->close_window(); }
    void language_changed() override { game.present(), window->language_changed(); }
    Game& game;
    GameView* window = nullptr;
  };
  // The view model's fields the Game itself writes: the title, whether the
  // board takes input (not while the About box is open), set-up mode, the
  // name under the pointer, the last drop, the move list's data.
  struct Shown {
    std::string title;
    bool board_enabled = true;
    bool about_open = false;
    bool setup_mode = false;
    std::string hover_text = "Tasismi";
    std::string last_drop;
    bool move_list_timer_on = true;
    MoveSheet move_sheet{};
  };

  GameContext g_;
  Shown shown_;
  ViewModel view_;
  WindowRelay relay_{*this};
  Looks looks_{g_};
  GameClock clock_;
  PlyHistory history_{g_, looks_, clock_};
  MoveFrames frames_{g_, history_, looks_};
  Announcer announcer_{g_, looks_, clock_, frames_};
  MoveLog move_log_{g_, announcer_, history_};
  Options options_{g_, looks_};
  ReplaceGuard replace_guard_{g_, history_};
  FileCommands files_{g_, frames_, history_,
                      [this](bool whole_new_game) { whole_new_game ? reset_for_new_game() : setup_new_game(); },
                      [this] { game_installed(); }, [this] { replace_guard_.kept(); }};
  TakeBack take_back_{g_, history_};
  MovePicker picker_{*this, g_, history_};
  BoardHints hints_{g_};
  CoachDesk coach_{g_, announcer_, history_};
  GameImports imports_{*this, g_, files_, history_};
  ComputerTurn computer_turn_;
  AnswerCheck answer_check_;
  int hovered_ = -1;  // the square whose piece the hover name tells
  unsigned status_serial_seen_ = 0;  // the status box's line at the last change
  MoveSheetCache move_sheet_cache_;
  bool exited_ = false;
};

}  // namespace zelvo
