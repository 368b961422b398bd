#!/usr/bin/env bash
# Installs, with apt-get, whatever this project needs that the machine lacks.
# Run as root on Debian 12. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  qt6-base-dev qt6-multimedia-dev libqt6svg6 qt6-svg-dev
  libfluidsynth-dev timgm6mb-soundfont
  libsimpleini-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxfixes-dev
  fonts-dejavu-core
  qt6-translations-l10n
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  xvfb xauth xdotool x11-utils
  dbus at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
