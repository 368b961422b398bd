// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/status_box.h"

#include "game/texts.h"

namespace zelvo {

namespace {
StatusLine line(std::string_view text, StatusKind kind) { return {std::string(text), kind}; }
}  // namespace

StatusLine status_for_position(const PositionFacts& facts) {
  if (facts.computer_won) return line(texts::mate_text, StatusKind::end);
  if (facts.user_won) return line(texts::announcements[5], StatusKind::end);
  if (facts.user_in_check) return line(texts::announcements[1], StatusKind::check);
  return line(texts::turn_text, StatusKind::normal);
}

std::optional<StatusLine> status_for_announcement(int code) {
  switch (code) {
    case 1:
    case 2: return line(texts::announcements[static_cast<std::size_t>(code)], StatusKind::check);
    case 3:
    case 5: return line(texts::announcements[static_cast<std::size_t>(code)], StatusKind::end);
    case 4: return refused_move_status();
    case 6: return line(texts::announcements[6], StatusKind::normal);
    // "Başladı" and "Sıra Sizde." leave the box to what the position says.
    default: return std::nullopt;
  }
}

StatusLine status_for_message_line(std::string_view text) {
  return line(text, text == texts::mate_text ? StatusKind::end : StatusKind::normal);
}

StatusLine refused_move_status() { return line(texts::announcements[4], StatusKind::refused); }

}  // namespace zelvo
