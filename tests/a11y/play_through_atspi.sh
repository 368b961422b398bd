#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs play_through_atspi.py on a private session bus of its own, so that the
# accessibility bus it starts belongs to this test alone.
set -u
game=${1:?usage: play_through_atspi.sh PATH_TO_GAME [--english]}
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps.sh installs it)"; exit 1; }
done
# pyatspi comes with the system's Python; another python3 first on PATH
# would not see it.
python=""
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import pyatspi' 2>/dev/null; then python=$candidate; break; fi
done
[ -n "$python" ] || { echo "FAIL: python3-pyatspi is missing (scripts/deps.sh installs it)"; exit 1; }

if ! command -v dbus-run-session >/dev/null || ! dbus-run-session -- true 2>/dev/null; then
  echo "SKIP: no private session bus can be started here (dbus-run-session)"
  exit 77
fi
# Nothing of the desktop this may run in is touched: without a display the
# accessibility bus leaves no mark on a real screen, and an accessibility bus
# already announced in the environment is not the test's.
unset DISPLAY AT_SPI_BUS_ADDRESS
exec dbus-run-session -- "$python" "$here/play_through_atspi.py" "$@"
