// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list of the games of a PGN file, to choose the one to open.

#include <cstddef>
#include <optional>
#include <vector>

#include "game/ports.h"

class QWidget;

namespace zelvo {

// Shows the rows over `parent` and waits; the row chosen (double click or
// "Aç"), nullopt for "İptal"; its words in the language of `words`.
std::optional<std::size_t> run_game_list_dialog(QWidget* parent, const std::vector<GameListRow>& rows,
                                                const Words& words = Words{});

}  // namespace zelvo
