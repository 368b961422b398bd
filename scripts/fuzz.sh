#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz harnesses of tests/fuzz, built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in a folder of their own (./build-fuzz, or
# $ZELVO_FUZZ_BUILD_DIR).
#
#   scripts/fuzz.sh --replay    runs every input of the committed corpus once
#                               (part of the test command; takes seconds)
#   scripts/fuzz.sh [SECONDS]   fuzzes each harness for SECONDS (default 60;
#                               ZELVO_FUZZ_NAMES="pgn fen" picks harnesses),
#                               keeping every new input in build-fuzz/corpus,
#                               then adds those that reached new code to the
#                               committed corpus in tests/fuzz/corpus
#
# Whatever the fuzzer finds is kept in build-fuzz/findings and stops the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELVO_FUZZ_BUILD_DIR:-$root/build-fuzz}
cxx=${ZELVO_FUZZ_CXX:-clang++-14}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DZELVO_SANITIZE=ON -DZELVO_FUZZ=ON \
  -DZELVO_GUI=OFF -DZELVO_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" -t zelvo_fuzzers

if [ "${1:-}" = "--replay" ]; then
  (cd "$build" && ctest -L fuzz --output-on-failure)
  exit 0
fi

seconds=${1:-60}
# The longest input of each harness: saved games of a few plies, settings
# files of a few screens, the bytes a game is made from, PGN files of a few
# games, FEN records and typed moves. The multi-megabyte PGN seeds
# (corpus/pgn_large) are only replayed.
declare -A max_len=([catalogue]=65536 [saved_game]=16384 [settings]=4096 [game_turn]=2048 [pgn]=2048 [fen]=256 [typed_move]=256)
names=${ZELVO_FUZZ_NAMES:-saved_game settings game_turn pgn fen typed_move catalogue}
mkdir -p "$build/findings"
for name in $names; do
  work="$build/corpus/$name"
  seeds="$root/tests/fuzz/corpus/$name"
  mkdir -p "$work"
  echo "== $name: $seconds s"
  "$build/bin/fuzz_$name" -max_total_time="$seconds" -max_len="${max_len[$name]}" -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name-" "$work" "$seeds" 2>&1 | tee "$build/fuzz_$name.log" |
    grep -E '^(stat::number_of_executed_units|stat::new_units_added|==[0-9]+==ERROR|SUMMARY)|Done [0-9]+ runs'
  # Only the inputs that reach code (edges, not hit counts) the committed
  # corpus does not, so it stays small and replays in seconds; the whole
  # working corpus stays in the build folder for the next run.
  "$build/bin/fuzz_$name" -merge=1 -use_counters=0 -max_len="${max_len[$name]}" "$seeds" "$work" \
    >"$build/merge_$name.log" 2>&1
done
