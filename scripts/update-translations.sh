#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Collects the game's texts again into po/zelvosatranc.pot and brings every
# translation in po/ up to date with it. Run it after changing a text, then
# translate what msgmerge marks new (empty) or fuzzy.
#
#   scripts/update-translations.sh          the template and every po/LANG.po
#   scripts/update-translations.sh OUT.pot  only the template, written to OUT.pot
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

pot=${1:-po/zelvosatranc.pot}
sources=$(find src tools/cli -name '*.h' -o -name '*.cpp' | LC_ALL=C sort)
# The texts are Turkish; the marks are words.text, words.fill and N_
# (language/words.h).
# shellcheck disable=SC2086
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=text:1 --keyword=fill:1 --keyword=N_:1 \
  --add-comments=TRANSLATORS: --no-wrap --sort-by-file --package-name=zelvosatranc \
  --msgid-bugs-address="the Zelvo developers" --force-po --copyright-holder="Zelvo developers" -o "$pot.tmp" $sources
# The help page's blocks, one text each.
if [ -x "$root/scripts/help-page-texts.sh" ]; then
  "$root/scripts/help-page-texts.sh" >>"$pot.tmp"
  msguniq --no-wrap -o "$pot.tmp" "$pot.tmp"
fi
# The template's date changes every run; keep the old file when nothing else did.
sed -i '/^"POT-Creation-Date:/d' "$pot.tmp"
mv "$pot.tmp" "$pot"
[ $# -gt 0 ] && exit 0

while read -r lang; do
  [ -n "$lang" ] || continue
  msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching "po/$lang.po" "$pot"
done <po/LINGUAS
