// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a game that is in no file from being thrown away. "Yeni", "Aç",
// "Hızlı Yükle" and "Son Oyuna Devam Et" replace the game on the board; when
// it has moves that no save holds, the player is asked first through the
// system services, and may tell the game not to ask again (a setting). A
// game counts as kept when it was new, was loaded, or was saved with every
// ply it has.

#include <string_view>

#include "game/game_context.h"
#include "game/ply_history.h"
#include "language/words.h"

namespace zelvo {

// The question's words, in Turkish; may_replace asks in the interface's
// language.
namespace texts::replace {
inline constexpr std::string_view title = N_("Kaydedilmemiş Oyun");
inline constexpr std::string_view question =
    N_("Tahtadaki oyunun kaydedilmemiş hamleleri var. Bu oyun bırakılsın mı?");
inline constexpr std::string_view replace = N_("Oyunu &Bırak");
inline constexpr std::string_view keep = N_("&Vazgeç");
inline constexpr std::string_view stop_asking = N_("Bir &daha sorma");
}  // namespace texts::replace

class ReplaceGuard {
 public:
  ReplaceGuard(GameContext& game, const PlyHistory& history) : g_(game), history_(history) {}

  // The game on the board is now the one a file holds (or a new one).
  void kept();
  // Whether moves of the game on the board would be lost if it were replaced.
  bool has_unkept_moves() const;
  // Before a command replaces the game: true to go on. Asks only when
  // moves would be lost and the player has not said to stop asking.
  bool may_replace();

 private:
  GameContext& g_;
  const PlyHistory& history_;
  unsigned kept_serial_ = 0;
};

}  // namespace zelvo
