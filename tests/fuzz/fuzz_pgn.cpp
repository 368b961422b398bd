// SPDX-License-Identifier: GPL-3.0-or-later
// The PGN reader and the replay of its games on any bytes: nothing may
// misbehave, a replay keeps to the history's bounds and to the moves it
// read, and every game it lists lies inside the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <initializer_list>

#include "game/pgn_import.h"
#include "records/pgn_reader.h"
#include "scratch.h"

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const PgnFile file = read_pgn_text(bytes);
  if (file.text.size() > 2 * size || file.games.size() > pgn_game_limit) fuzz::fault();
  for (const PgnGameInfo& game : file.games)
    if (game.moves_begin > game.moves_end || game.moves_end > file.text.size() || game.white.size() > pgn_tag_limit)
      fuzz::fault();

  // The first games and the last, as "Aç" would replay them.
  const std::size_t count = file.games.size();
  for (const std::size_t i : {std::size_t{0}, std::size_t{1}, count < 3 ? count : count - 1}) {
    if (i >= count) continue;
    std::string error;
    const auto imported = import_pgn_game(file, i, error);
    if (!imported) continue;
    const BoardState& s = imported->game->board;
    if (s.ply < imported->first_ply || s.ply > max_ply) fuzz::fault();
    if (imported->moves_taken() > file.games[i].plies) fuzz::fault();
    if (!frame_intact(s.work_board) || !frame_intact(s.main_board)) fuzz::fault();
    if (imported->answer_due && (imported->answer_from < 0 || imported->answer_from > 63 || s.ply + 1 > max_ply))
      fuzz::fault();
    (void)imported_as_saved(*imported, s.ply);
  }
  (void)looks_like_pgn(bytes);
  return 0;
}
