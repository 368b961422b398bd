#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh"
# The music "1.mid" is looked for in the current folder: start from the
# program's own folder, where the build puts it.
cd "${ZELVO_BUILD_DIR:-$root/build}/bin"
exec ./zelvosatranc
