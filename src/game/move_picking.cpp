// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/move_picking.h"

#include <algorithm>
#include <array>

#include "game/captions.h"
#include "game/game.h"
#include "game/refusal_words.h"
#include "game/texts.h"
#include "records/pieces.h"
#include "records/ply_moves.h"
#include "records/typed_move.h"

namespace zelvo {

namespace {

constexpr std::size_t typed_move_limit = 16;  // longer than any move; stops a held key

std::string lower_square(int index) {
  std::string name = square_name(index);
  name[0] = static_cast<char>(name[0] - 'A' + 'a');
  return name;
}

void speak(MovePicker::Shown& w, std::string sentence) {
  w.spoken = std::move(sentence);
  ++w.spoken_serial;
}

// A piece's name as said, alone and as the object of "aldı", in the
// interface's language: the piece table's names through the catalogue.
struct SpokenPiece {
  std::string name;
  std::string taken;
};
SpokenPiece spoken_piece(Code code, const Words& words) {
  if (const PieceInfo* p = find_piece_of_size(code))
    return {std::string(words.text(p->spoken_name)), std::string(words.text(p->spoken_taken))};
  return {};
}

// Whether an announcement is `text`, said in Turkish or in the interface's
// language.
bool said(const std::string& announcement, std::string_view text, const Words& words) {
  return announcement == text || announcement == words.text(text);
}

}  // namespace

std::string square_speech(const BoardState& s, int index, const Words& words) {
  const Code code = piece_at(s, index);
  // TRANSLATORS: an empty square as a screen reader says it, "e5, boş".
  if (code == piece::empty) return words.fill("{1}, boş", {lower_square(index)});
  const PieceInfo* p = find_piece(code);
  return lower_square(index) + ", " + (p ? std::string(words.text(p->hover_name)) : std::to_string(code));
}

std::string message_line_text(const ViewModel& w, const Words& words) {
  // TRANSLATORS: the move being typed, "Hamle: Af3".
  if (!w.typed_move.empty()) return words.fill("Hamle: {1}", {w.typed_move});
  if (!w.typed_note.empty()) return w.typed_note;
  if (!w.refusal_reason.empty()) return w.status_text + " " + w.refusal_reason;
  return w.status_text;
}

void MovePicker::present(ViewModel& view) const {
  view.cursor = shown_.cursor;
  view.selected = shown_.selected;
  view.typed_move = shown_.typed_move;
  view.typed_note = shown_.typed_note;
  view.spoken = shown_.spoken;
  view.spoken_serial = shown_.spoken_serial;
}

bool MovePicker::game_over() const { return computer_has_won(g_.board); }

bool MovePicker::pickable(int index) const { return game_.view_model().setup_mode || piece_at(g_.board, index) < 0; }

std::string MovePicker::picked_sentence(int index) const {
  // TRANSLATORS: {1} is the square as said, "e2, Beyaz Piyon".
  return g_.words.fill("{1} seçildi.", {square_speech(g_.board, index, g_.words)});
}

// The computer's move of the last exchange, read from the two positions
// around it as the move list reads it: "Bilgisayar At g8-f6 oynadı.",
// with a capture, a promotion or a castling said in words. Empty when the
// computer did not move.
std::string MovePicker::computer_move_sentence(const MoveOutcome& outcome) const {
  const BoardState& s = g_.board;
  const Words& words = g_.words;
  if (s.ply < 2) return {};
  const PlyMove ply = ply_move(s.board_history, history_.records(), s.ply);
  if (ply.kind == PlyKind::pass) return {};
  if (ply.kind == PlyKind::move) {
    const JoiningMove& m = ply.move;
    if (m.kind == MoveKind::castle_king_side) return std::string(words.text("Bilgisayar kısa rok yaptı."));
    if (m.kind == MoveKind::castle_queen_side) return std::string(words.text("Bilgisayar uzun rok yaptı."));
    const std::string moved = spoken_piece(m.moved, words).name;
    const std::string from = square_name(m.from_col, m.from_row), to = square_name(m.to_col, m.to_row);
    const bool took = m.captured != piece::empty;
    const std::string taken = took ? spoken_piece(m.captured, words).taken : std::string();
    // TRANSLATORS: {1} the piece, {2} and {3} its squares, {4} the piece
    // taken: "Bilgisayar Vezir d8-d5 oynadı, piyonu aldı."
    if (took && m.promotion)
      return words.fill("Bilgisayar {1} {2}-{3} oynadı, {4} aldı, piyon vezir oldu.", {moved, from, to, taken});
    if (took) return words.fill("Bilgisayar {1} {2}-{3} oynadı, {4} aldı.", {moved, from, to, taken});
    if (m.promotion) return words.fill("Bilgisayar {1} {2}-{3} oynadı, piyon vezir oldu.", {moved, from, to});
    return words.fill("Bilgisayar {1} {2}-{3} oynadı.", {moved, from, to});
  }
  // Nothing joins the two positions by the rules (a board set up by hand):
  // the squares of the computer's move still tell it.
  if (!outcome.computer_move) return {};
  const std::string squares = lower_square(outcome.computer_move->from) + "-" + lower_square(outcome.computer_move->to);
  // TRANSLATORS: the squares the computer's piece left and reached, "e7-e5".
  return words.fill("Bilgisayar {1} oynadı.", {squares});
}

void MovePicker::speak_result(const Before& before, int from, int to, const MoveOutcome& outcome) {
  const ViewModel& w = game_.view_model();
  const Words& words = g_.words;
  std::vector<std::string> news;
  for (std::size_t i = before.messages; i < w.messages.size(); ++i) {
    const std::string& m = w.messages[i];
    // "Düşünüyor..." and "Sıra Sizde." are said by the sentence itself.
    if (!said(m, texts::words_of(Announcement::thinking), words) && !said(m, texts::words_of(Announcement::your_turn), words))
      news.push_back(m);
  }
  std::string sentence;
  auto add = [&sentence](const std::string& part) {
    if (part.empty()) return;
    if (!sentence.empty()) sentence += ' ';
    sentence += part;
  };
  const std::string move = lower_square(from) + "-" + lower_square(to);
  if (outcome.verdict == MoveOutcome::Verdict::played) {
    add(computer_move_sentence(outcome));
    for (const auto& m : news) add(m);
    if (outcome.end == GameEnd::computer_won || outcome.end == GameEnd::user_won) {
      // The status box may say the end in words the list did not.
      if (!said(w.status_text, texts::turn_text, words) &&
          std::find(news.begin(), news.end(), w.status_text) == news.end())
        add(w.status_text);
    } else {
      add(std::string(words.text("Sıra sizde.")));
    }
  } else if (outcome.verdict == MoveOutcome::Verdict::rearranged) {
    // TRANSLATORS: a piece moved freely in set-up mode, "e2-e4 taşındı."
    add(words.fill("{1} taşındı.", {move}));
  } else {
    add(words.fill("{1} oynanmadı.", {move}));
    for (const auto& m : news) add(m);
    add(w.refusal_reason);
  }
  speak(shown_, sentence);
}

void MovePicker::play_picked(int from, int to) {
  Shown& w = shown_;
  if (!game_.view_model().board_enabled || from < 0 || from > 63 || to < 0 || to > 63) return;
  const Before before{game_.view_model().messages.size()};
  w.selected = -1;
  w.typed_note.clear();
  const MoveOutcome outcome = game_.play_move(from, to);
  if (outcome.verdict == MoveOutcome::Verdict::stepped) return;  // nothing to say
  w.cursor = to;
  speak_result(before, from, to, outcome);
}


void MovePicker::click_square(int index) {
  if (!game_.view_model().board_enabled || index < 0 || index > 63) return;
  shown_.cursor = index;
  pick_at_cursor();
}

void MovePicker::move_cursor(CursorStep step) {
  int& cursor = shown_.cursor;
  const int row = cursor / 8, col = cursor % 8;  // row 0 is rank 8
  switch (step) {
    case CursorStep::left: cursor = row * 8 + std::max(col - 1, 0); break;
    case CursorStep::right: cursor = row * 8 + std::min(col + 1, 7); break;
    case CursorStep::up: cursor = std::max(row - 1, 0) * 8 + col; break;
    case CursorStep::down: cursor = std::min(row + 1, 7) * 8 + col; break;
    case CursorStep::row_start: cursor = row * 8; break;
    case CursorStep::row_end: cursor = row * 8 + 7; break;
    case CursorStep::top: cursor = col; break;
    case CursorStep::bottom: cursor = 56 + col; break;
  }
  shown_.typed_note.clear();
}

void MovePicker::place_cursor(int index) {
  if (index < 0 || index > 63) return;
  shown_.cursor = index;
  shown_.typed_note.clear();
}

void MovePicker::pick_at_cursor() {
  Shown& w = shown_;
  if (!game_.view_model().board_enabled) return;
  w.typed_note.clear();
  const int at = w.cursor;
  if (w.selected < 0 || (!game_.view_model().setup_mode && piece_at(g_.board, w.selected) >= 0)) {
    // Nothing picked, or the picked piece is gone (a new game, a step in
    // the history): this square is the start of a move.
    w.selected = -1;
    if (pickable(at)) {
      w.selected = at;
      speak(w, picked_sentence(at));
    } else {
      // TRANSLATORS: {1} is the square as said, "e7, Siyah Piyon".
      speak(w, g_.words.fill("{1}. Burada taşınız yok.", {square_speech(g_.board, at, g_.words)}));
    }
  } else if (w.selected == at) {
    w.selected = -1;
    speak(w, std::string(g_.words.text("Seçim kaldırıldı.")));
  } else if (!game_.view_model().setup_mode && piece_at(g_.board, at) < 0) {
    // Another of the user's own pieces: no move ends there, so it is
    // taken as the new pick.
    w.selected = at;
    speak(w, picked_sentence(at));
  } else {
    play_picked(w.selected, at);
  }
}

void MovePicker::cancel_pick() {
  Shown& w = shown_;
  if (!w.typed_move.empty()) w.typed_move.clear();
  else if (!w.typed_note.empty()) w.typed_note.clear();
  else if (w.selected >= 0) {
    w.selected = -1;
    speak(w, std::string(g_.words.text("Seçim kaldırıldı.")));
  }
}

void MovePicker::type_move_text(std::string_view text) {
  Shown& w = shown_;
  if (!game_.view_model().board_enabled) return;
  w.typed_note.clear();
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) continue;  // control keys are not text
    if (ch == ' ' && w.typed_move.empty()) continue;
    if (w.typed_move.size() >= typed_move_limit) break;
    w.typed_move += ch;
  }
}

void MovePicker::erase_typed_char() {
  std::string& typed = shown_.typed_move;
  // Whole characters: continuation bytes of UTF-8 go with their lead byte.
  while (!typed.empty() && (static_cast<unsigned char>(typed.back()) & 0xC0) == 0x80) typed.pop_back();
  if (!typed.empty()) typed.pop_back();
}

void MovePicker::confirm_typed_move() {
  Shown& w = shown_;
  if (!game_.view_model().board_enabled) return;
  const std::string text = w.typed_move;
  w.typed_move.clear();
  if (text.empty()) return;
  const TypedMove move = read_typed_move(g_.board, text, game_.view_model().setup_mode || game_over(), g_.words.language());
  if (move.result != TypedMove::Result::ok) {
    w.typed_note = typed_move_refusal(move, text, g_.words);
    if (move.result == TypedMove::Result::illegal && move.from >= 0) {
      const std::string why = refusal_sentence(explain_user_move(g_.board, move.from, move.to, false));
      if (!why.empty()) w.typed_note += ". " + why;
    }
    speak(w, w.typed_note);
    return;
  }
  w.cursor = move.from;
  play_picked(move.from, move.to);
}

}  // namespace zelvo
