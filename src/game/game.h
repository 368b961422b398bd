// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole game without pictures: one object owns every piece of state
// (board, search, ply records, settings and the window's data) and handles
// every event the window reports. The window draws `window` and forwards
// its events to the entry points below; it keeps no state of its own.
//
// Every entry point runs to its end on the caller's thread. A drop runs the
// user's move, the computer's whole turn and both ply records before it
// returns; draw_board asks the platform to repaint at once on the way, so a
// move is on the screen before the search holds the thread.
//
// A file that cannot be written or read is reported through the platform's
// message box and leaves the game as it was; a cancelled dialog or a missing
// sound device simply leaves things as they were.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/computer_turn.h"
#include "engine/search.h"
#include "files/file_writer.h"
#include "game/computer_turn_view.h"
#include "game/ports.h"
#include "game/status_box.h"
#include "game/window_data.h"
#include "records/move_sheet.h"
#include "records/ply_record.h"
#include "records/saved_game.h"
#include "rules/board.h"
#include "settings/settings.h"
#include "sound/players.h"

namespace zelvo {

// The game-flow state that lives outside the board and the window.
struct FlowState {
  int drag_source = 0;  // the square the pointer last moved over
  int drop_target = 0;  // the last drop on a square other than drag_source
  int user_move_from = 0;  // the last drop handed to user_move
  int user_move_to = 0;
  // Square index + 1 (1..64) of the computer's last move; no value until
  // find_computer_move first runs.
  std::optional<int> comp_move_from;
  std::optional<int> comp_move_to;
  bool user_moved = false;  // an ordinary move has been played; never cleared
  // The computer found no move that keeps its king on the position on view:
  // the game is over and the user's moves are refused, as after a mate.
  bool user_won = false;
  // The ply at which the user won, while the history still holds it.
  std::optional<int> user_won_ply;

  // Move list. Every exchange that reaches find_computer_move gets the next
  // serial number; the writer lists each serial once.
  unsigned exchange_serial = 0;
  unsigned listed_serial = 0;
  Code exchange_white_code = 0;  // the user's piece on its target square, before the answer
  Code black_code = 0;
  Code white_code = 0;
  std::string black_name;
  std::string white_name;

  // The clock. seconds is -1 right after a reset, so the next tick shows :00.
  std::int16_t clock_seconds = 0;
  std::int16_t clock_minutes = 0;
  std::string clock_minutes_text = "00:";

  std::string game_path;  // the file last taken from a file dialog
};

// The dialog filter and extension of the saved-game files.
inline constexpr const char* game_file_filter = "Zelvo Satranç Dosyası (*.zvc)|*.zvc||";
inline constexpr const char* game_file_extension = "zvc";
inline constexpr const char* quick_save_name = "ZelvoSatranc.dat";

class Game : public TurnView {
 public:
  // Any port may be null: no services means no dialogs (a cancel), every
  // file in the current folder; no view means no repaints; no players mean
  // silence.
  Game(SystemServices* services, GameView* view, SoundPlayer* sound, MusicPlayer* music);
  // The view may come after the game: the window is made for a game.
  void attach_view(GameView* view) { view_ = view; }
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // ---- State. The window and the tests read it; only Game changes it. ----
  BoardState board{};
  SearchState search{};
  PlyRecords ply_records{};
  Settings settings{};
  WindowData window{};
  FlowState flow{};
  // When set, every announcement ("announce<code>") and every sound played
  // ("sound:<file>") is appended here in the order they happen.
  std::vector<std::string>* event_log = nullptr;
  // The computer's turn. The engine's computer_move; tests may put a
  // scripted turn here.
  ComputerTurn computer_turn;

  // ---- Window events. ----
  void load();      // the window's Load: the start-up sequence
  void activate();  // the window's Activate: places the ruler labels
  void unload();    // the window's Unload: the exit steps (runs once)
  void window_moved(float left_twips, float top_twips);

  void mouse_move(int index);  // MouseMove over c(index)
  void drop(int index);        // DragDrop on c(index)

  // Menu "Oyun".
  void new_game_click();   // "Yeni", F2
  void mac_click();        // "Aç", F3
  void mfk_click();        // "Farklı Kaydet", F4
  void pgn_save_click();   // "PGN Olarak Kaydet..."
  void open_game_click();  // "Hızlı Yükle", F11
  void save_game_click();  // "Hızlı Kaydet", F12
  void exit_game_click();  // "Çıkış"
  void resume_last_game_click();  // "Son Oyuna Devam Et": the game kept at the last exit
  // Menu "Seçenekler".
  void dificulty0_click();  // "Çok Kolay": the 2-ply search
  void dificulty1_click();  // "Kolay"
  void dificulty2_click();  // "Zor"
  void meortala_click();    // "Ekranı Ortala"
  void setup_board_click(); // "Tahtayı Düzenle"
  void move_list_click();   // "Hamle Listesi", F7: the move list panel on or off
  // Menu "Düzen".
  void mhisgeri_click();   // "Geri", F5
  void mhisileri_click();  // "İleri", F6
  void background_click(int n);   // "ArkaPlan" items, 1..4
  void board_style_click(int n);  // "Tahta" items, 1..7
  void piece_style_click(int n);  // "Taşlar" items, 1..5
  void mcetvel_click();           // "Cetvel"
  void muson_click();             // "Müzik" > "Açık"
  void musoff_click();            // "Müzik" > "Kapalı"
  void seson_click();             // "Ses" > "Açık"
  void sesoff_click();            // "Ses" > "Kapalı"
  // Menu "Yardım".
  void about_click();  // "Zelvo Satranç Hakkında"

  // The never-visible buttons.
  void command1_click();  // plays a2-a3 for the user
  void command2_click();  // "<": one ply back
  void command3_click();  // ">": one ply forward
  void command4_click();  // opens the layout dialog

  void set_history_value(int value);  // scr_history moved; a change shows that ply
  void timer1_tick();                 // the move list, once a second
  void tmr_saat_tick();               // the clock, once a second while enabled
  void music_finished();              // the music player's end-of-piece notice

  // The layout dialog Form3. Buttons 2..9 are its "+"/"-" buttons
  // Command2..Command9; form3_set_text stores what the user typed into
  // Text1..Text4 (box 1..4).
  void form3_load();
  void form3_set_text(int box, const std::string& text);
  void form3_plus_minus(int button);
  void form3_apply();
  void form3_close();
  // The About box's "Tamam".
  void form2_ok();

  // ---- The board window's two public methods. ----
  void draw_board() override;
  void Basla();

  // ---- Game flow. ----
  void setup_new_game();
  void init_game_records();
  void enable_squares();
  void user_move(int from_index, int to_index);
  void find_computer_move();
  void record_ply();
  void write_ply_record();
  void restore_ply_record();
  void show_history_ply();
  void write_move_list();
  void reset_clock();
  bool setup_mode() const { return window.setup_board; }

  // Loads a saved-game file as "Aç" does, without the dialog. False (and
  // nothing changed) when the file is missing or damaged; the reason is in
  // last_read_error. Nothing is shown to the user.
  bool open_game_file(const std::string& path);
  // A saved game named on the command line: opened as "Aç" opens the file
  // chosen in its dialog, a refusal said in the same words.
  void open_file_argument(const std::string& path);
  ReadError last_read_error = ReadError::none;
  // Writes the game as "Farklı Kaydet" does, without the dialog.
  FileWriteResult save_game_file(const std::string& path);
  std::string quick_save_path();
  std::string autosave_file();  // beside the quick save
  // Writes the game from ply 0 to the ply counter as PGN, as "PGN Olarak
  // Kaydet..." does, without the dialog.
  FileWriteResult save_pgn_file(const std::string& path);

  // ---- Rendering and looks. ----
  void set_drag_icons();
  void layout_pieces();
  void place_squares(int row_step, int col_step, int top, int left);
  void hide_move_markers() override;
  void show_move_markers() override;
  void apply_board_style(int n);
  void apply_piece_style(int n);
  void apply_background(int n);

  // ---- Messages and sound. ----
  void load_texts_and_sounds(int language);
  void add_message(const std::string& text);
  void announce(int code) override;
  void play_wave(const std::string& file) override;
  void play_mci_sound(const std::string& file) override;
  void play_step_sound() override;
  int start_music();
  void stop_music();
  FileWriteResult save_settings();

  // ---- The rest of the computer turn's outlets. ----
  void set_message_line(const std::string& text) override;
  void repaint_message_line() override;
  void set_clock_timer_enabled(bool enabled) override;
  void set_progress_max(int value) override;
  void set_progress_value(int value) override;
  void add_computer_time(double seconds) override;
  double time_of_day() override;

 private:
  void set_ply(int ply);
  bool move_history_bar(int value);
  void show_status(const StatusLine& status);
  void show_position_status();
  bool saved_game_ends_in_user_win() const;
  bool load_and_report(const std::string& path, bool full_new_game);
  void report_save(const std::string& path, FileWriteResult result);
  void set_history_max(int max);
  void draw_square(int col, int row, int index);
  void list_piece_names();
  std::string mark_comp_from(int index);
  std::string mark_comp_to(int index);
  void move_marker(Marker& marker, int index);
  void apply_difficulty(int level);
  void place_ruler();
  ReadError install_saved_game_file(const std::string& path, bool full_new_game);
  FilePlaces places();
  void changed();
  void refresh_move_sheet();

  SystemServices* platform_;
  GameView* view_;
  SoundPlayer* sound_;
  MusicPlayer* music_;
  bool exited_ = false;
  unsigned ply_serial_ = 0;  // counts record_ply, so a drop knows it made an exchange
  MoveSheetCache move_sheet_cache_;
};

// Names and numbers the game shows, as free functions for the tests.
std::string square_name(int index);         // 52 -> "E2"
std::string hover_piece_name(Code code);    // with Ş: "Beyaz Şah"
std::string list_black_name(Code code);     // plain S, "" for a code not black
std::string list_white_name(Code code);     // plain S, "" for a code not white
// A caption read as a number, the way the game always read its labels:
// leading blanks skipped, the longest number at the start taken, 0 if none.
double caption_number(const std::string& text);
// A number written as a caption: 12 as "12", 2.5 as "2.5".
std::string number_caption(double value);
// A text box read as a 16-bit integer (blanks around it allowed, a
// fraction rounded half to even); nullopt when it holds no such number.
std::optional<std::int16_t> text_to_int16(const std::string& text);

}  // namespace zelvo
