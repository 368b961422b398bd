#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package zelvosatranc_<version>_<arch>.deb with
# dpkg-buildpackage from a clean copy of this tree, in ./build-deb (or
# $ZELVO_BUILD_DIR), and checks it with lintian (and hardening-check, where
# devscripts is installed); with --install it then installs it through
# apt-get (sudo when not root).
#
# Installs what the package build needs and nothing more: dpkg-dev,
# debhelper, lintian and the build dependencies of debian/control.
# DEB_BUILD_OPTIONS passes through: "nocheck" leaves the tests out,
# "parallel=N" sets the jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
install=no
case ${1:-} in
  --install) install=yes ;;
  "") ;;
  *) echo "usage: package.sh [--install]" >&2; exit 2 ;;
esac
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

bash "$root/scripts/deps.sh" --package

export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-}
case " $DEB_BUILD_OPTIONS " in
  *" parallel="*) ;;
  *) DEB_BUILD_OPTIONS="$DEB_BUILD_OPTIONS parallel=$(nproc)" ;;
esac
# Without the tests, their build dependencies are not needed either.
case " $DEB_BUILD_OPTIONS " in
  *" nocheck "*) export DEB_BUILD_PROFILES="${DEB_BUILD_PROFILES:+$DEB_BUILD_PROFILES }nocheck" ;;
esac

if ! (cd "$root" && dpkg-checkbuilddeps >/dev/null 2>&1); then
  profiles=()
  [ -z "${DEB_BUILD_PROFILES:-}" ] || profiles=(-P "${DEB_BUILD_PROFILES// /,}")
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq --no-install-recommends \
    "${profiles[@]}" "$root"
fi

# A clean copy: what git tracks and what it does not ignore, or, when this
# tree is not a git checkout of its own, everything but the build folders.
build=${ZELVO_BUILD_DIR:-$root/build-deb}
version=$(cd "$root" && dpkg-parsechangelog -S Version)
source=$build/zelvosatranc-$version
rm -rf "$build"
mkdir -p "$source"
if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -xf - -C "$source"
else
  (cd "$root" && tar --exclude='./build*' --exclude='./obj-*' -cf - .) | tar -xf - -C "$source"
fi

(cd "$source" && dpkg-buildpackage -us -uc -b)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb=$build/zelvosatranc_${version}_$arch.deb
lintian -I --fail-on error,warning "$deb"
if command -v hardening-check >/dev/null; then
  unpacked=$build/unpacked
  dpkg-deb -x "$deb" "$unpacked"
  # Debian 12's C start files carry no control-flow (IBT/SHSTK) mark, so
  # no program linked on it shows one; every other check must pass.
  hardening-check --nocfprotection "$unpacked/usr/games/zelvosatranc" "$unpacked/usr/bin/zelvo-cli"
fi
echo "built $deb"
if [ $install = yes ]; then
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"
fi
