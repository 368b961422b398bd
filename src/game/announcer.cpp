// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/announcer.h"

#include <cmath>

#include "game/captions.h"
#include "game/refusal_words.h"
#include "game/texts.h"
#include "rules/legality.h"

namespace zelvo {

void Announcer::log(const std::string& event) {
  if (g_.event_log) g_.event_log->push_back(event);
}

void Announcer::load_texts(int language) {
  // The texts themselves are constant (game/texts.h).
  if (language != 2) return;
  status_wording_ = [](const Words& words) { return std::string(words.text(texts::turn_text)); };
  g_.view.status_text = status_wording_(g_.words);
}

void Announcer::add_message(const std::string& text) {
  g_.view.messages.push_back(text);
  g_.view.selected_message = static_cast<int>(g_.view.messages.size()) - 1;
}

void Announcer::announce(int code) {
  if (code < 0 || code >= static_cast<int>(texts::announcements.size())) return;
  log("announce" + std::to_string(code));
  add_message(std::string(g_.words.text(texts::announcements[static_cast<std::size_t>(code)])));
  if (code == 5) g_.flow.user_won = true;
  if (const auto status = status_for_announcement(code)) show_status(*status);
}

void Announcer::show_status(const StatusLine& status) {
  show_status(status.kind, [text = status.text](const Words& words) { return std::string(words.text(text)); });
}

void Announcer::show_status(StatusKind kind, Wording wording) {
  status_wording_ = std::move(wording);
  g_.view.status_text = status_wording_(g_.words);
  g_.view.status_kind = kind;
  g_.view.refusal_reason.clear();
  refusal_.reset();
}

void Announcer::add_refusal_reason(const Refusal& refusal) {
  refusal_ = refusal;
  g_.view.refusal_reason = refusal_sentence(refusal, g_.words);
}

void Announcer::language_changed() {
  if (status_wording_) g_.view.status_text = status_wording_(g_.words);
  if (refusal_) g_.view.refusal_reason = refusal_sentence(*refusal_, g_.words);
}

void Announcer::show_position_status() {
  g_.flow.user_won = g_.flow.user_won_ply == g_.board.ply;
  PositionFacts facts;
  facts.computer_won = computer_has_won(g_.board);
  facts.user_won = g_.flow.user_won;
  facts.user_in_check = user_in_check(g_.board, g_.board.main_board);
  show_status(status_for_position(facts));
}

void Announcer::play_wave(const std::string& file) {
  log("sound:" + file);
  if (g_.sound && g_.settings.sound_on != 0) g_.sound->play_wave(g_.places().data_dir + "/" + file);
}

void Announcer::play_mci_sound(const std::string& file) {
  log("sound:" + file);
  if (g_.sound && g_.settings.sound_on != 0) g_.sound->play_mci_sound(g_.places().data_dir + "/" + file);
}

void Announcer::play_step_sound() { play_wave(std::string(texts::step_sound)); }

void Announcer::set_message_line(const std::string& text) { show_status(status_for_message_line(text)); }

void Announcer::repaint_message_line() {
  if (g_.window) g_.window->message_line_changed();
}

void Announcer::add_computer_time(double whole_seconds) {
  // The turn hands over whole seconds already; rounding again (half to
  // even) changes nothing then and keeps the label whole in any case.
  const double sum = caption_number(g_.view.computer_seconds) + std::nearbyint(whole_seconds);
  g_.view.computer_seconds = number_caption(sum);
}

}  // namespace zelvo
