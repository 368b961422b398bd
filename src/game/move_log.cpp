// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/move_log.h"

#include "game/captions.h"

namespace zelvo {

void MoveLog::exchange_played(const Exchange& exchange) {
  last_ = exchange;
  ++serial_;
}

void MoveLog::list_piece_names() {
  if (auto name = list_black_name(black_code_); !name.empty()) black_name_ = name;
  if (auto name = list_white_name(white_code_); !name.empty()) white_name_ = name;
}

void MoveLog::write_move_list() {
  // A new exchange, written once. Only a game in which the user has made an
  // ordinary move lists its exchanges.
  if (serial_ != listed_serial_ && user_ever_moved_) {
    const std::string user_from = square_name(last_.user_from);
    const std::string user_to = square_name(last_.user_to);
    const std::string comp_from = square_name(last_.computer_from);
    const std::string comp_to = square_name(last_.computer_to);
    black_code_ = piece_at(g_.board, last_.computer_to);
    white_code_ = last_.user_piece;
    list_piece_names();
    const Words& words = g_.words;
    const std::string white(words.text(white_name_)), black(words.text(black_name_));
    // TRANSLATORS: the message list's lines of one exchange: the ply, the
    // user's move ("Siz", you) and the computer's ("Bil"), with the
    // piece's name; the spaces line the columns up.
    announcer_.add_message(words.fill("Hamle:  {1}", {std::to_string(history_.bar().value)}));
    announcer_.add_message(words.fill("Siz:    {1}  {2}   {3}", {user_from, user_to, white}));
    announcer_.add_message(words.fill("Bil:     {1}  {2}   {3}", {comp_from, comp_to, black}));
  }
  listed_serial_ = serial_;
  // The list shows its last line. (The frames follow the moves at once,
  // game/move_frames.h.)
  announcer_.select_last_message();
}

}  // namespace zelvo
