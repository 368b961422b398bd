// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/move_log.h"

#include <cstdio>

#include "game/captions.h"

namespace zelvo {

namespace {
std::string two_digits(int value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}
}  // namespace


void MoveLog::list_piece_names() {
  if (auto name = list_black_name(black_code_); !name.empty()) black_name_ = name;
  if (auto name = list_white_name(white_code_); !name.empty()) white_name_ = name;
}

void MoveLog::write_move_list() {
  ViewModel& view = g_.view;
  const FlowState& flow = g_.flow;
  // 1. The working fields.
  view.listed_ply = std::to_string(view.history_bar.value);
  view.listed_user_moved = flow.user_moved ? "True" : "False";
  view.listed_computer_from = flow.comp_move_from ? std::to_string(*flow.comp_move_from) : std::string();
  view.listed_computer_to = flow.comp_move_to ? std::to_string(*flow.comp_move_to) : std::string();

  // 2. A new exchange. Each exchange has its own serial number: two
  // computer moves in a row from the same square are two entries, which a
  // comparison of source squares would take for one.
  if (flow.exchange_serial != listed_serial_ && flow.comp_move_from && flow.comp_move_to) {
    if (flow.user_moved) {
      const std::string user_from = square_name(flow.user_move_from);
      const std::string user_to = square_name(flow.user_move_to);
      const std::string comp_from = square_name(*flow.comp_move_from - 1);
      const std::string comp_to = square_name(*flow.comp_move_to - 1);
      black_code_ = piece_at(g_.board, *flow.comp_move_to - 1);
      white_code_ = flow.exchange_white_code;
      list_piece_names();
      const Words& words = g_.words;
      const std::string white(words.text(white_name_)), black(words.text(black_name_));
      // TRANSLATORS: the message list's lines of one exchange: the ply, the
      // user's move ("Siz", you) and the computer's ("Bil"), with the
      // piece's name; the spaces line the columns up.
      announcer_.add_message(words.fill("Hamle:  {1}", {std::to_string(view.history_bar.value)}));
      announcer_.add_message(words.fill("Siz:    {1}  {2}   {3}", {user_from, user_to, white}));
      announcer_.add_message(words.fill("Bil:     {1}  {2}   {3}", {comp_from, comp_to, black}));
    }
    listed_serial_ = flow.exchange_serial;
  }

  // 3. The list shows its last line. (The frames follow the moves at once,
  // game/move_frames.h.)
  view.selected_message = static_cast<int>(view.messages.size()) - 1;
}

void MoveLog::start_clock() {
  clock_seconds_ = 0;
  clock_minutes_text_ = "00:";
}

void MoveLog::reset_clock() {
  clock_seconds_ = -1;
  clock_minutes_ = 0;
  clock_minutes_text_ = "00:";
}

void MoveLog::clock_tick() {
  if (clock_seconds_ < 60) ++clock_seconds_;
  if (clock_seconds_ == 60) {
    clock_seconds_ = 0;
    ++clock_minutes_;
    if (clock_minutes_ > 59) clock_minutes_ = 0;
    clock_minutes_text_ = two_digits(clock_minutes_) + ":";
  }
  g_.view.clock_text = clock_minutes_text_ + two_digits(clock_seconds_);
}

}  // namespace zelvo
