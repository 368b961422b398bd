// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/move_frames.h"

#include <optional>

#include "game/ply_history.h"
#include "records/ply_moves.h"

namespace zelvo {

namespace {

struct Squares {
  int from, to;
};

void set_frame(ViewModel& view, Marker& marker, std::optional<int> square) {
  marker.visible = square.has_value();
  if (!square) return;
  const SquareImage& image = view.squares[static_cast<std::size_t>(*square)];
  marker.square = *square;
  marker.left = image.left;
  marker.top = image.top;
}

}  // namespace

void MoveFrames::place() {
  ViewModel& view = g_.view;
  const ScrollBar& bar = view.history_bar;
  const int on_view = bar.value;
  const bool browsing = on_view < bar.max;

  // The latest move of each side among the two plies that led here.
  std::optional<Squares> user, computer;
  for (const int ply : {on_view, on_view - 1}) {
    if (ply < 1 || ply > max_ply) continue;
    const PlyMove m = ply_move(g_.board.board_history, history_.records(), ply, history_.edits());
    if (m.kind != PlyKind::move) continue;
    const Squares squares{square_index(m.move.from_row, m.move.from_col), square_index(m.move.to_row, m.move.to_col)};
    auto& side = m.context.mover == Side::user ? user : computer;
    if (!side) side = squares;
  }
  if (!browsing && !framed_) user.reset(), computer.reset();

  set_frame(view, view.user_from_marker, user ? std::optional(user->from) : std::nullopt);
  set_frame(view, view.user_to_marker, user ? std::optional(user->to) : std::nullopt);
  set_frame(view, view.computer_from_marker, computer ? std::optional(computer->from) : std::nullopt);
  set_frame(view, view.computer_to_marker, computer ? std::optional(computer->to) : std::nullopt);
}

}  // namespace zelvo
