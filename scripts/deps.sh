#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, with apt-get, whatever this project needs that the machine lacks.
# Debian 12. Safe to run again: it installs only what is missing, and asks
# for nothing when nothing is missing.
#
#   deps.sh --game     what building and playing the game needs
#   deps.sh --test     that, and what the tests, benchmarks and the package
#                      checks need (the default)
#   deps.sh --package  what building the Debian package needs besides the
#                      build dependencies in debian/control
#
# Run as an ordinary user it installs through sudo; as root, directly.
set -euo pipefail

choice=${1:---test}

game_packages=(
  build-essential cmake pkg-config ninja-build gettext ccache
  qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libqt6svg6 qt6-svg-dev
  libfluidsynth-dev timgm6mb-soundfont
  libsimpleini-dev
  libx11-dev libxfixes-dev
  fonts-dejavu-core
  qt6-translations-l10n
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils
  dbus at-spi2-core python3-pyatspi
  pulseaudio pulseaudio-utils libpulse-dev sox  # a private sound server for the sound tests
  desktop-file-utils appstream shared-mime-info lintian
  libxml2-utils man-db  # the package texts read as their readers see them
  devscripts  # hardening-check, on the built package
  pgn-extract
  clang-14 libclang-rt-14-dev  # the fuzz harnesses
  gnuchess  # only for the side-by-side benchmark, bench/versus.sh
  valgrind  # only for bench/instructions.sh, turns compared by instructions executed
)

package_packages=(
  dpkg-dev debhelper lintian
)

case $choice in
  --game) packages=("${game_packages[@]}") ;;
  --test) packages=("${game_packages[@]}" "${test_packages[@]}" "${package_packages[@]}") ;;
  --package) packages=("${package_packages[@]}") ;;
  *) echo "usage: deps.sh [--game|--test|--package]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
((${#missing[@]})) || exit 0

echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "these packages are missing and installing them needs root (or sudo): ${missing[*]}" >&2
  exit 1
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
