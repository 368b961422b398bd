// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/announcer.h"

#include "game/captions.h"
#include "game/refusal_words.h"
#include "game/texts.h"
#include "rules/legality.h"

namespace zelvo {

void Announcer::log(const std::string& event) {
  if (g_.event_log) g_.event_log->push_back(event);
}

// Only language 2 acts: it gives the box the turn text as its wording, so a later change of
// language says it again; any other code leaves the box and its reason untouched.
void Announcer::load_texts(int language) {
  // The texts themselves are constant (game/texts.h).
  if (language != 2) return;
  status_wording_ = [](const Words& words) { return std::string(words.text(texts::turn_text)); };
  shown_.status_text = status_wording_(g_.words);
}

// The progress bar is not copied here; the view reads it through progress().
void Announcer::present(ViewModel& view) const {
  view.status_text = shown_.status_text;
  view.status_kind = shown_.status_kind;
  view.refusal_reason = shown_.refusal_reason;
  view.messages = shown_.messages;
  view.selected_message = shown_.selected_message;
  view.computer_move = shown_.computer_move;
}

void Announcer::clear_messages() {
  shown_.messages.clear();
  shown_.selected_message = -1;
}

// On an empty list this gives -1, the same as no selection.
void Announcer::select_last_message() { shown_.selected_message = static_cast<int>(shown_.messages.size()) - 1; }

void Announcer::add_message(const std::string& text) {
  shown_.messages.push_back(text);
  shown_.selected_message = static_cast<int>(shown_.messages.size()) - 1;
}

// The list line is made once, in the language of the moment, and stays so; the box line comes only
// with in_box and a status for this announcement, and is said again when the language changes.
void Announcer::announce(Announcement a, bool in_box) {
  log("announce" + std::to_string(announcement_code(a)));
  add_message(std::string(g_.words.text(texts::words_of(a))));
  if (!in_box) return;
  if (const auto status = status_for_announcement(a)) show_status(*status);
}

void Announcer::show_status(const StatusLine& status) {
  show_status(status.kind, [text = status.text](const Words& words) { return std::string(words.text(text)); });
}

// Every new box line, whatever its source, raises the serial and takes the refusal reason away, so
// a reason only ever follows the line it was added after.
void Announcer::show_status(StatusKind kind, Wording wording) {
  status_wording_ = std::move(wording);
  ++status_serial_;
  shown_.status_text = status_wording_(g_.words);
  shown_.status_kind = kind;
  shown_.refusal_reason.clear();
  refusal_.reset();
}

// The refusal itself is kept, not just its sentence, so language_changed can say it again.
void Announcer::add_refusal_reason(const Refusal& refusal) {
  refusal_ = refusal;
  shown_.refusal_reason = refusal_sentence(refusal, g_.words);
}

void Announcer::language_changed() {
  if (status_wording_) shown_.status_text = status_wording_(g_.words);
  if (refusal_) shown_.refusal_reason = refusal_sentence(*refusal_, g_.words);
}

void Announcer::show_position_status(const PositionFacts& facts) { show_status(status_for_position(facts)); }

// The serial rises even when the squares repeat, so the view can tell a second identical move from
// no move at all.
void Announcer::computer_moved(const MoveSquares& move) {
  ShownComputerMove& shown = shown_.computer_move;
  shown.from = move.from;
  shown.to = move.to;
  ++shown.serial;
}

// Requests are logged even while sound is off or there is no player.
void Announcer::play_wave(const std::string& file) {
  log("sound:" + file);
  if (g_.sound && g_.settings.sound_on != 0) g_.sound->play_wave(g_.places().data_dir + "/" + file);
}

void Announcer::play_mci_sound(const std::string& file) {
  log("sound:" + file);
  if (g_.sound && g_.settings.sound_on != 0) g_.sound->play_mci_sound(g_.places().data_dir + "/" + file);
}

void Announcer::play_step_sound() { play_wave(std::string(texts::step_sound)); }

// A message line counts as a new box line: it raises the serial and clears any refusal reason.
void Announcer::set_message_line(const std::string& text) { show_status(status_for_message_line(text)); }

void Announcer::repaint_message_line() {
  if (g_.window) g_.window->message_line_changed();
}

}  // namespace zelvo
