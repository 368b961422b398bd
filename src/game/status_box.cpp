// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/status_box.h"

#include "game/texts.h"

namespace zelvo {

namespace {
StatusLine line(std::string_view text, StatusKind kind) { return {std::string(text), kind}; }
}  // namespace

// The checks run in a fixed order: a computer win outranks a user win, and either outranks a
// check. A user who is both in check and out of safe moves therefore sees the mate text. With no
// flag set, the box shows the turn text, which has no full stop.
StatusLine status_for_position(const PositionFacts& facts) {
  if (facts.computer_won) return line(texts::mate_text, StatusKind::end);
  if (facts.user_won) return line(texts::words_of(Announcement::user_won), StatusKind::end);
  if (facts.user_in_check) return line(texts::words_of(Announcement::check), StatusKind::check);
  return line(texts::turn_text, StatusKind::normal);
}

std::optional<StatusLine> status_for_announcement(Announcement a) {
  switch (a) {
    case Announcement::check:
    case Announcement::king_in_danger: return line(texts::words_of(a), StatusKind::check);
    case Announcement::computer_won:
    case Announcement::user_won: return line(texts::words_of(a), StatusKind::end);
    // A refusal goes through refused_move_status, so its kind is refused rather than check.
    case Announcement::refused: return refused_move_status();
    case Announcement::thinking: return line(texts::words_of(a), StatusKind::normal);
    // "Başladı" and "Sıra Sizde." leave the box to what the position says.
    case Announcement::started:
    case Announcement::your_turn: return std::nullopt;
  }
  // This is reached only for a value outside the enumerators, such as a code cast from a number.
  return std::nullopt;
}

StatusLine status_for_message_line(std::string_view text) {
  // Only the exact mate text counts as an end of game; any other text, the turn text included, is
  // an ordinary line.
  return line(text, text == texts::mate_text ? StatusKind::end : StatusKind::normal);
}

StatusLine refused_move_status() { return line(texts::words_of(Announcement::refused), StatusKind::refused); }

}  // namespace zelvo
