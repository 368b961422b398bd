// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/move_frames.h"

#include <optional>

#include "game/ply_history.h"
#include "records/ply_moves.h"

namespace zelvo {

namespace {

// Square image indices of a move's source and target.
struct Squares {
  int from, to;
};

// An empty square hides the marker and leaves its last position and square as they were.
void set_frame(const std::array<SquareImage, 64>& squares, Marker& marker, std::optional<int> square) {
  marker.visible = square.has_value();
  if (!square) return;
  const SquareImage& image = squares[static_cast<std::size_t>(*square)];
  marker.square = *square;
  marker.left = image.left;
  marker.top = image.top;
}

}  // namespace

void MoveFrames::place() {
  const ScrollBar& bar = history_.bar();
  const int on_view = bar.value;
  // Browsing means the ply on view lies before the bar's maximum, which is the game's last
  // recorded ply.
  const bool browsing = on_view < bar.max;

  // The latest move of each side among the two plies that led here.
  std::optional<Squares> user, computer;
  // The newer ply is looked at first, and `if (!side)` keeps it, so each side gets its latest move
  // among the two.
  for (const int ply : {on_view, on_view - 1}) {
    // Plies outside 1..max_ply are skipped; at ply 0 both are skipped and no frame shows.
    if (ply < 1 || ply > max_ply) continue;
    const PlyMove m = ply_move(g_.board.board_history, history_.records(), ply, history_.edits());
    if (m.kind != PlyKind::move) continue;
    const Squares squares{square_index(m.move.from_row, m.move.from_col), square_index(m.move.to_row, m.move.to_col)};
    auto& side = m.context.mover == Side::user ? user : computer;
    if (!side) side = squares;
  }
  // At the game's last ply, the frames show only while framed_ is set by show().
  if (!browsing && !framed_) user.reset(), computer.reset();

  const auto& squares = looks_.squares();
  set_frame(squares, user_from_, user ? std::optional(user->from) : std::nullopt);
  set_frame(squares, user_to_, user ? std::optional(user->to) : std::nullopt);
  set_frame(squares, computer_from_, computer ? std::optional(computer->from) : std::nullopt);
  set_frame(squares, computer_to_, computer ? std::optional(computer->to) : std::nullopt);
}

void MoveFrames::present(ViewModel& view) const {
  view.user_from_marker = user_from_;
  view.user_to_marker = user_to_;
  view.computer_from_marker = computer_from_;
  view.computer_to_marker = computer_to_;
}

}  // namespace zelvo
