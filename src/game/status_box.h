// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status box's words. The box tells the player what happened to the
// position on view: a check, the end of the game, a move the game would not
// play, the computer thinking, or simply that it is the player's turn. The
// game feeds it every announcement and message line; a step through the
// history, a load or a new game asks it what fits the position afresh.
//
// A StatusLine's text is the Turkish text of the catalogue; the Announcer
// shows it in the interface's language.

#include <optional>
#include <string>
#include <string_view>

#include "game/texts.h"
#include "game/view_model.h"
#include "language/words.h"

namespace zelvo {

struct StatusLine {
  std::string text;
  StatusKind kind = StatusKind::normal;
  friend bool operator==(const StatusLine&, const StatusLine&) = default;
};

// The history holds 500 plies; a move past it cannot be kept.
inline constexpr std::string_view ply_limit_text = N_("Oyun 500 hamle sınırına ulaştı.");

// What the position itself says, with nothing announced on it yet.
struct PositionFacts {
  bool computer_won = false;  // the user has no safe move left
  bool user_won = false;      // the computer found nothing that keeps its king
  bool user_in_check = false;
};
StatusLine status_for_position(const PositionFacts& facts);

// The box's line for an announcement of the message list, or nullopt for
// one that says nothing about the position.
std::optional<StatusLine> status_for_announcement(Announcement a);

// The box's line for a text put on the message line.
StatusLine status_for_message_line(std::string_view text);

// A drop on another square that the rules did not play.
StatusLine refused_move_status();

}  // namespace zelvo
