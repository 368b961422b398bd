#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Side by side, in one run: the computer's whole "Zor" turn against GNU
# Chess's `go depth 6` on the same positions from played games, three times
# each. Prints per-position times, medians, p90 and the ratio ours / theirs.
# Extra arguments go to zelvo-versus (--positions N, --rounds R, --depth D).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELVO_BUILD_DIR:-$root/build}
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" -t zelvo-versus
program=$(command -v gnuchess || echo /usr/games/gnuchess)
"$build/bin/zelvo-versus" "$root/tests/engine/played_games.txt" --program "$program" "$@"
