#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# package_words_test.sh SOURCE_DIR
#
# What a user reads about the game before playing it (the Debian package's
# description, the AppStream metainfo and its newest release, the desktop
# entry's comments, the manual pages as man renders them) must speak of the
# game as it is: both interface languages, the coach's hints and review,
# PGN brought in, and the window sizes. Each text is read the way its own
# reader gets it, so a word hidden in markup or a comment does not count.
set -euo pipefail

src=$1
skip() { echo "SKIPPED: $*"; exit 77; }
for tool in xmllint man appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh --test)"
done
export LC_ALL=C.UTF-8
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

metainfo=$src/resources/linux/io.github.zelvo.Satranc.metainfo.xml
entry=$src/resources/linux/io.github.zelvo.Satranc.desktop
control=$src/debian/control

# The Description field of the binary package: its lines without the
# leading space, a lone "." being an empty line.
control_description() {
  awk '/^Package: zelvosatranc$/ { pkg = 1 }
       pkg && /^Description:/ { on = 1; sub(/^Description: */, ""); print; next }
       on && /^ / { sub(/^ /, ""); if ($0 == ".") $0 = ""; print; next }
       on { exit }' "$control"
}
# Paragraphs of the metainfo, by XPath.
metainfo_text() { xmllint --xpath "$1" "$metainfo"; }
# A desktop entry key, exactly as written (Comment or Comment[tr]).
entry_key() { awk -v key="$1" 'index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$entry"; }
# A manual page as man shows it: unhyphenated, so no word is cut in two;
# groff's warnings fail the test.
man_text() {
  local err
  err=$(MANROFFSEQ='' MANROFFOPT='-rHY=0' MANWIDTH=80 man --warnings -E UTF-8 -l "$src/$1" 2>&1 >/dev/null)
  [ -z "$err" ] || fail "$1: man warns: $err"
  MANROFFSEQ='' MANROFFOPT='-rHY=0' MANWIDTH=80 man -E UTF-8 -l "$src/$1" 2>/dev/null
}

# What each language must name. "short" texts (a desktop comment) name the
# features; "long" ones also the window sizes one by one and FEN.
en_words=('English' 'Turkish' '[Hh]int' '[Rr]eview' 'PGN' '[Ww]indow [Ss]ize')
tr_words=('İngilizce' 'Türkçe' 'İpucu' 'İncele' 'PGN' '[Pp]encere [Bb]oyut')
long_words=('FEN' 'Normal' '(%150|150%)' '(%200|200%)' '(Serbest|Free)')

# name | language | length | command that prints the text
rows=(
  "debian/control Description|en|long|control_description"
  "metainfo description|en|long|metainfo_text '/component/description/p[not(@xml:lang)]'"
  "metainfo description (tr)|tr|long|metainfo_text '/component/description/p[@xml:lang=\"tr\"]'"
  "metainfo newest release|en|long|metainfo_text '/component/releases/release[1]/description'"
  "desktop entry Comment|en|short|entry_key Comment"
  "desktop entry Comment[tr]|tr|short|entry_key 'Comment[tr]'"
  "man page zelvosatranc(6)|en|long|man_text docs/man/zelvosatranc.6"
  "man page zelvosatranc(6), Turkish|tr|long|man_text docs/man/tr/zelvosatranc.6"
  "man page zelvo-cli(1)|en|long|man_text docs/man/zelvo-cli.1"
)
for row in "${rows[@]}"; do
  IFS='|' read -r name language length command <<<"$row"
  text=$(eval "$command" | tr -s '[:space:]' ' ')
  [ -n "$text" ] || { fail "$name: no text"; continue; }
  words_var=${language}_words[@]
  words=("${!words_var}")
  [ "$length" = long ] && words+=("${long_words[@]}")
  for word in "${words[@]}"; do
    grep -qE -- "$word" <<<"$text" || fail "$name does not name '$word'"
  done
done

# The newest release is this version, the one the build and the changelog carry.
version=$(sed -nE 's/^project\(zelvosatranc VERSION ([0-9.]+) .*/\1/p' "$src/CMakeLists.txt")
changelog=$(sed -nE '1s/^zelvosatranc \(([^)]*)\).*/\1/p' "$src/debian/changelog")
release=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$metainfo")
[ -n "$version" ] && [ "$release" = "$version" ] && [ "$changelog" = "$version" ] ||
  fail "newest release '$release', project version '$version', changelog '$changelog'"

# The short description by lintian's rules; the long lines indented by one space.
synopsis=$(control_description | head -1)
[ "${#synopsis}" -lt 80 ] || fail "the short description has ${#synopsis} characters"
[ "${synopsis%.}" = "$synopsis" ] || fail "the short description ends with a period"
awk '/^Package: zelvosatranc$/ { pkg = 1 } pkg && /^Description:/ { on = 1; next }
     on && /^[^ ]/ { exit } on && !/^ [^ ]/ { bad = 1; print "  " $0 } END { exit bad }' "$control" ||
  fail "long description lines not indented by exactly one space"

# And the files stay what their validators accept.
said=$(desktop-file-validate "$entry" 2>&1) && [ -z "$said" ] || fail "desktop entry: $said"
appstreamcli validate --no-net "$metainfo" >/dev/null 2>&1 || fail "appstreamcli refuses the metainfo"

[ "$failures" -eq 0 ] || exit 1
echo "package texts: both languages, hints, review, PGN and the window sizes named in all ${#rows[@]} texts"
