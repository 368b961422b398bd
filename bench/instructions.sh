#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares two builds' computer turns by the instructions executed inside
# computer_move (valgrind's callgrind), position by position at "Kolay" and
# "Zor": a count that does not move with the machine's load, where timings
# on a shared machine vary by a third between identical runs.
#
#   bench/instructions.sh OLD/zelvo-cli NEW/zelvo-cli
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: instructions.sh OLD-ZELVO-CLI NEW-ZELVO-CLI" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
count() {
  valgrind --tool=callgrind --callgrind-out-file="$scratch/cg.out" --collect-atstart=no \
    "--toggle-collect=zelvo::computer_move(*" "$1" turn "$2" --level "$3" >/dev/null 2>"$scratch/vg.err"
  grep -m1 '^summary:' "$scratch/cg.out" | awk '{print $2}'
}
# The suite's ordinary positions: the two with a mate in one are played
# without a search.
for level in 1 2; do
  total_old=0 total_new=0
  for game in "$root"/bench/positions/{e1,e2,e4,m1,m2,m3,m4,o1,o2,o3,o4}_*.zvc; do
    old=$(count "$1" "$game" "$level")
    new=$(count "$2" "$game" "$level")
    total_old=$((total_old + old)) total_new=$((total_new + new))
    printf 'level %d %-22s old %11d new %11d  %s\n' "$level" "$(basename "$game" .zvc)" "$old" "$new" \
      "$(awk -v a="$old" -v b="$new" 'BEGIN { printf "%.4f", b / a }')"
  done
  printf 'level %d total old %d new %d  %s\n' "$level" "$total_old" "$total_new" \
    "$(awk -v a="$total_old" -v b="$total_new" 'BEGIN { printf "%.4f", b / a }')"
done
