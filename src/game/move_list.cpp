// SPDX-License-Identifier: GPL-3.0-or-later
// The move list: once a second, each new exchange goes into List1 as three
// lines, and the four markers follow the last moves.

#include "game/game.h"

namespace zelvo {

void Game::timer1_tick() {
  if (!window.timer1_enabled) return;
  write_move_list();
  changed();
}

void Game::move_marker(Marker& marker, int index) {
  const SquareImage& square = window.c[static_cast<std::size_t>(index)];
  marker.square = index;
  marker.left = square.left;
  marker.top = square.top;
}

std::string Game::mark_comp_from(int index) {
  window.KareKaynak.visible = true;
  move_marker(window.KareKaynak, index);
  return square_name(index);
}

std::string Game::mark_comp_to(int index) {
  flow.black_code = piece_at(board, index);
  window.KareHedef.visible = true;
  move_marker(window.KareHedef, index);
  return square_name(index);
}

void Game::list_piece_names() {
  if (auto name = list_black_name(flow.black_code); !name.empty()) flow.black_name = name;
  if (auto name = list_white_name(flow.white_code); !name.empty()) flow.white_name = name;
}

void Game::write_move_list() {
  // 1. The working fields.
  window.HarSay = std::to_string(window.scr_history.value);
  window.Text3 = flow.user_moved ? "True" : "False";
  window.Text1 = flow.comp_move_from ? std::to_string(*flow.comp_move_from) : std::string();
  window.Text2 = flow.comp_move_to ? std::to_string(*flow.comp_move_to) : std::string();

  // 2. A new exchange. Each exchange has its own serial number: two
  // computer moves in a row from the same square are two entries, which a
  // comparison of source squares would take for one.
  if (flow.exchange_serial != flow.listed_serial && flow.comp_move_from && flow.comp_move_to) {
    if (flow.user_moved) {
      window.KareKaynak.visible = false;
      const std::string user_from = square_name(flow.user_move_from);
      const std::string user_to = square_name(flow.user_move_to);
      const std::string comp_from = mark_comp_from(*flow.comp_move_from - 1);
      const std::string comp_to = mark_comp_to(*flow.comp_move_to - 1);
      flow.white_code = flow.exchange_white_code;
      list_piece_names();
      add_message("Hamle:  " + std::to_string(window.scr_history.value));
      add_message("Siz:    " + user_from + "  " + user_to + "   " + flow.white_name);
      add_message("Bil:     " + comp_from + "  " + comp_to + "   " + flow.black_name);
    }
    flow.listed_serial = flow.exchange_serial;
  }

  // 3-4.
  move_marker(window.ImgYen, flow.user_move_from);
  move_marker(window.ImgYenD, flow.user_move_to);
  window.list1_selected = static_cast<int>(window.List1.size()) - 1;
}

}  // namespace zelvo
