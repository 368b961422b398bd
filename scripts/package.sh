#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release package zelvosatranc_<version>_<arch>.deb in
# ./build-release (or $ZELVO_BUILD_DIR) and checks it with lintian; with
# --install it then installs it through apt-get (sudo when not root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
install=no
case ${1:-} in
  --install) install=yes ;;
  "") ;;
  *) echo "usage: package.sh [--install]" >&2; exit 2 ;;
esac
bash "$root/scripts/deps.sh" --test
build=${ZELVO_BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELVO_TESTS=OFF -DZELVO_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/zelvosatranc_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zelvosatranc_*.deb)
lintian --fail-on error "$deb"
echo "built $deb"
if [ $install = yes ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"
fi
