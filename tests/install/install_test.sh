#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# install_test.sh BUILD_DIR
#
# Installs the build into a scratch tree (DESTDIR, prefix /usr), validates the
# desktop entry, the AppStream file and the MIME type with their own tools,
# checks that the program refuses an unknown option and a missing display in
# words before any window, then runs the installed game under Xvfb as an
# unprivileged user with a fresh home, a read-only program tree and no
# programs at all on its PATH (so no web browser or URL opener):
#   1. a drag (e2-e4), the help window (F1) opened and closed, "Hızlı
#      Kaydet" (F12), "Çıkış": the quick save and the settings are in the
#      XDG folders, and the window's class is the desktop entry's
#      StartupWMClass;
#   2. started from another folder with changed settings and the music on:
#      the music file opens from the data folder, and the settings survive;
#   3. started with a saved game as argument: that game is the one loaded;
# and nothing is written into the program's tree.
set -euo pipefail

build=$1
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; [ -f "${log:-/dev/null}" ] && sed 's/^/  game: /' "$log" >&2; exit 1; }
for tool in Xvfb xdotool xprop desktop-file-validate appstreamcli update-mime-database setpriv; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh --test)"
done

work=$(mktemp -d /tmp/zelvo-install.XXXXXX)
chmod 755 "$work"
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# ---- Install and validate ----
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share
app=io.github.zelvo.Satranc
entry=$share/applications/$app.desktop
said=$(desktop-file-validate "$entry" 2>&1) && [ -z "$said" ] || fail "desktop entry: $said"
# Pedantic, and quiet but for the capital letter the id keeps.
appstreamcli validate --no-net --pedantic "$share/metainfo/$app.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
  { cat "$work/appstream.txt"; fail "metainfo"; }
if grep -E '^[EWIP]: ' "$work/appstream.txt" | grep -v "^P: $app:[0-9]*: cid-contains-uppercase-letter" >&2; then
  fail "appstreamcli has more to say about the metainfo"
fi
mime=$work/mime
cp -r "$share/mime" "$mime"
XDG_DATA_DIRS=$work update-mime-database "$mime" >"$work/mime.txt" 2>&1 || { cat "$work/mime.txt"; fail "MIME"; }
[ ! -s "$work/mime.txt" ] || { cat "$work/mime.txt"; fail "update-mime-database complained"; }
grep -qx 'application/x-zelvo-satranc:\*\.zvc' <(cut -d: -f2- "$mime/globs2") || fail "*.zvc is not mapped"
for size in 16 22 24 32 48 64 128 256; do
  [ -f "$share/icons/hicolor/${size}x$size/apps/$app.png" ] || fail "no $size px icon"
done
[ -f "$share/icons/hicolor/scalable/apps/$app.svg" ] || fail "no scalable icon"
grep -q '<html lang="en">' "$share/zelvosatranc/help/en/index.html" || fail "no English help page beside the Turkish one"

# ---- The user ----
home=$work/home
mkdir -m 700 "$home"
if [ "$(id -u)" -eq 0 ]; then
  user=zelvo-test
  if ! id -u "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin "$user" 2>/dev/null ||
      skip "no unprivileged user could be made (useradd failed)"
  fi
  uid=$(id -u "$user")
  gid=$(id -g "$user")
  chown "$uid:$gid" "$home"
  as_user=(setpriv --reuid="$uid" --regid="$gid" --clear-groups --)
else
  as_user=()
fi
# No program at all on the game's PATH: whatever it shows, it shows itself.
no_programs=$work/no-programs
mkdir -m 755 "$no_programs"

# ---- Before any window ----
# run_plain ENV...: the installed program as the user, its status and
# standard error kept; never a window.
run_plain() {
  local status=0
  "${as_user[@]}" env -i HOME="$home" PATH="$no_programs" LANG=C.UTF-8 "$@" >"$work/out.txt" 2>"$work/err.txt" ||
    status=$?
  echo "$status"
}
[ "$(run_plain "$root/usr/bin/zelvosatranc" --bogus)" = 2 ] || fail "an unknown option did not end with status 2"
grep -q '^Usage: zelvosatranc' "$work/err.txt" || fail "an unknown option did not print the usage"
for display in "" ":65530"; do
  status=$(run_plain ${display:+DISPLAY=$display} "$root/usr/bin/zelvosatranc")
  [ "$status" = 1 ] && [ "$(wc -l <"$work/err.txt")" = 1 ] && grep -q display "$work/err.txt" ||
    fail "with DISPLAY='$display': status $status, said: $(cat "$work/err.txt")"
done

# Read-only, whoever owns it: the game must write nothing there.
chmod -R a-w "$root"
before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)

# ---- The X server ----
# Xvfb picks a free display itself and names it only once it takes
# clients, so parallel tests never race for a number or connect too early.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
display=
for _ in $(seq 300); do
  display=$(head -n 1 "$work/display" 2>/dev/null || true)
  [ -n "$display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || skip "Xvfb could not start"
  sleep 0.1
done
[ -n "$display" ] || fail "Xvfb named no display within 30 seconds"
export DISPLAY=:$display

log=$work/game.log
# start_game FOLDER [ARGS...]: the installed program, as the user, from FOLDER.
start_game() {
  local folder=$1
  shift
  : >"$log"
  (cd "$folder" && exec "${as_user[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" PATH="$no_programs" LANG=C.UTF-8 \
      ZELVO_TRACE=1 QT_QPA_PLATFORM=xcb "$root/usr/bin/zelvosatranc" "$@") >>"$log" 2>&1 &
  game_pid=$!
  window=
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Zelvo Satran' 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "the game's window did not appear"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  sleep 0.5
  # No window manager gives the keyboard to the new window.
  xdotool windowfocus "$window"
  sleep 0.2
}
# wait_for TEST DESCRIPTION: up to 30 seconds.
wait_for() {
  for _ in $(seq 300); do eval "$1" && return 0; sleep 0.1; done
  fail "$2"
}
# "Oyun" > "Çıkış", the last item of the first menu.
exit_game() {
  xdotool mousemove $((X + 25)) $((Y + 8)) click 1
  sleep 0.5
  xdotool key Up
  sleep 0.2
  xdotool key Return
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
# The square's middle, in the window: column 0..7 from a, row 1..8.
square() { echo $((X + 63 + 58 * $1)) $((Y + 443 - 58 * ($2 - 2))); }

config=$home/.config/zelvosatranc/zelvosatranc.ini
save=$home/.local/share/zelvosatranc/ZelvoSatranc.dat
data=$root/usr/share/zelvosatranc

# 1. A drag, the quick save, the exit.
start_game "$home"
read -r fx fy < <(square 4 2)
read -r tx ty < <(square 4 4)
xdotool mousemove "$fx" "$fy"
sleep 0.2
xdotool mousedown 1
for i in $(seq 10); do xdotool mousemove "$fx" $((fy - i * 12)); sleep 0.03; done
xdotool mousemove "$tx" "$ty"
sleep 0.2
xdotool mouseup 1
# The user's step and the computer's answer each play the step sound.
wait_for '[ "$(grep -c "sound wave $data/adim.wav found" "$log")" -ge 2 ]' "no exchange after the drag"
# The window class that docks match with the desktop entry.
wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "\(.*\)", "\(.*\)"$/\2/p')
grep -qx "StartupWMClass=$wm_class" "$entry" || fail "the window's class '$wm_class' is not the desktop entry's"
# F1: the help page in the game's own window, with nothing to open a URL.
xdotool key F1
help_window=
wait_for 'help_window=$(xdotool search --onlyvisible --name "Yard" 2>/dev/null | head -1) && [ -n "$help_window" ]' \
  "F1 opened no help window"
xdotool windowfocus "$help_window"
sleep 0.2
xdotool key Escape
wait_for '! xdotool search --onlyvisible --name "Yard" >/dev/null 2>&1' "Escape did not close the help window"
xdotool windowfocus "$window"
sleep 0.2
xdotool key F12
wait_for '[ -f "$save" ]' "F12 wrote no quick save in \$XDG_DATA_HOME"
exit_game
[ "$(head -1 "$save" | tr -d ' \r')" = 2 ] || fail "the quick save does not hold the two plies played"
[ -f "$config" ] || fail "no settings file in \$XDG_CONFIG_HOME"
grep -q '^Window.Pos.X=' "$config" || fail "the settings file lacks the window's place"
[ "$(stat -c %a "$home/.config/zelvosatranc")" = 700 ] || fail "the settings folder is not private"
first_x=$(grep '^Window.Pos.X=' "$config")

# 2. Changed settings, music on, started from another folder.
sed -i 's/^Level=.*/Level=2/; s/^Board=.*/Board=5/; s/^Music=.*/Music=True/' "$config"
start_game /
wait_for 'grep -q "music open $data/1.mid type sequencer alias background -> 0" "$log"' \
  "the music did not open from the data folder"
exit_game
grep -qx 'Level=2' "$config" && grep -qx 'Board=5' "$config" && grep -qx 'Music=True' "$config" ||
  fail "the second start did not keep the settings: $(tr '\n' ' ' <"$config")"
grep -qx "$first_x" "$config" || fail "the window's place changed"

# 3. A saved game named on the command line is the game loaded.
cp "$save" "$home/game.zvc"
rm "$save"
start_game "$home" "$home/game.zvc"
xdotool key F12
wait_for '[ -f "$save" ]' "F12 wrote no quick save"
exit_game
cmp -s "$save" "$home/game.zvc" || fail "the game given on the command line was not the one loaded"

# Nothing was written into the program's tree.
after=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the program's tree changed: $(diff <(echo "$before") <(echo "$after") | head)"
echo "installed game: refusals before a window, XDG folders, window class, help window, settings, music and saved-game argument all right"
