#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the help page's texts as gettext template entries, one per block
# (title, headings, paragraphs, list items, table cells), cut exactly as the
# build's tools/help_page cuts them when it makes the translated pages:
# scripts/update-translations.sh adds them to po/zelvosatranc.pot.
#
# It runs that very code: $ZELVO_HELP_PAGE_TOOL when set (a built
# zelvo-help-page), else build/bin/zelvo-help-page when it is newer than its
# sources, else the tool compiled afresh into a scratch folder with
# ${CXX:-c++}, so the texts never come from a stale build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
page=src/window/help/index.html
sources=("$root"/tools/help_page/*.cpp "$root"/tools/help_page/*.h "$root"/src/language/*.cpp "$root"/src/language/*.h)

tool=${ZELVO_HELP_PAGE_TOOL:-}
built=$root/build/bin/zelvo-help-page
if [ -z "$tool" ] && [ -x "$built" ] && [ -z "$(find "${sources[@]}" -newer "$built" -print -quit)" ]; then
  tool=$built
fi
if [ -z "$tool" ]; then
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelvo-help-page.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  tool=$scratch/zelvo-help-page
  "${CXX:-c++}" -std=c++20 -O0 -I"$root/src" -I"$root/tools/help_page" -o "$tool" \
    "$root/tools/help_page/main.cpp" "$root/tools/help_page/help_blocks.cpp" \
    "$root/src/language/language.cpp" "$root/src/language/words.cpp"
fi
cd "$root"
"$tool" --pot "$page" "$page"
