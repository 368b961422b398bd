#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test; then
# builds the core (everything without Qt) once more with AddressSanitizer,
# UndefinedBehaviorSanitizer and the library's assertions and runs its tests
# again; last, builds the fuzz harnesses with clang and replays their
# corpus. Run it as yourself (packages come through sudo when missing) or as
# root, as CI does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" --test

build=${ZELVO_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" -DZELVO_TESTS=ON -DZELVO_BENCH=ON
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

checked=${ZELVO_CHECK_BUILD_DIR:-$root/build-check}
ZELVO_BUILD_DIR=$checked bash "$root/scripts/build.sh" -DZELVO_GUI=OFF -DZELVO_BENCH=OFF -DZELVO_SANITIZE=ON
(cd "$checked" && ctest --output-on-failure -j"$(nproc)")

bash "$root/scripts/fuzz.sh" --replay
