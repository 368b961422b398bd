#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game (without the tests) and starts
# it. Run it as yourself: packages are installed through sudo only when
# something is missing, and the build and the game stay yours.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" --game
build=${ZELVO_BUILD_DIR:-$root/build-game}
ZELVO_BUILD_DIR=$build bash "$root/scripts/build.sh" -DZELVO_TESTS=OFF -DZELVO_BENCH=OFF
exec "$build/bin/zelvosatranc" "$@"
