// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's five sound effects, synthesized from scratch so that nothing
// recorded has to be kept in the repository. Each call returns mono samples
// at effect_rate, faded in and out and peaking at about -3 dBFS.

#include <vector>

namespace zelvo::soundgen {

inline constexpr int effect_rate = 44100;
inline constexpr double effect_peak_dbfs = -3.0;

std::vector<float> step_sound();     // a piece set down on a wooden board
std::vector<float> check_sound();    // a small bell: the king is attacked
std::vector<float> lost_sound();     // a gentle falling phrase: the computer won
std::vector<float> refused_sound();  // a soft low "nope": the move is refused
std::vector<float> won_sound();      // a rising fanfare: the user won

}  // namespace zelvo::soundgen
