// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/replace_guard.h"

namespace zelvo {

void ReplaceGuard::kept() { kept_serial_ = history_.plies_recorded(); }

bool ReplaceGuard::has_unkept_moves() const { return history_.plies_recorded() != kept_serial_; }

bool ReplaceGuard::may_replace() {
  if (!has_unkept_moves() || g_.settings.ask_before_replace == 0 || !g_.services) return true;
  namespace t = texts::replace;
  const Words& w = g_.words;
  const ReplaceQuestion question{std::string(w.text(t::title)), std::string(w.text(t::question)),
                                 std::string(w.text(t::replace)), std::string(w.text(t::keep)),
                                 std::string(w.text(t::stop_asking))};
  const ReplaceAnswer answer = g_.services->ask_replace_game(question);
  // "Bir daha sorma" with "Vazgeç" still stops the questions: it answers
  // the box, not this one game.
  if (answer.stop_asking) g_.settings.ask_before_replace = 0;
  return answer.replace;
}

}  // namespace zelvo
