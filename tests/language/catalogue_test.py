#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when the translations fall behind the source.

  catalogue_test.py SOURCE_ROOT

- every marked text of the source (scripts/update-translations.sh) has a
  translation in every po/LANG.po, neither missing, empty nor fuzzy;
- every catalogue compiles with msgfmt --check and not one warning;
- a translation keeps the places ({1} … {9}) and the keyboard letter (&) of
  its text;
- the English texts hold no letter found only in Turkish, but for the
  language's own name, "Türkçe";
- no string in the source with a Turkish letter is left unmarked, unless
  po/untranslated.txt names it as no text of the interface (a file name,
  a key the files keep).
"""
import os
import re
import subprocess
import sys
import tempfile

root = os.path.abspath(sys.argv[1])
failures = []


def fail(text):
    failures.append(text)


def read_po(path):
    """msgid -> (msgstr, fuzzy), from a po file as msgmerge and xgettext write it."""
    entries = {}
    msgid = msgstr = None
    fuzzy = False
    field = None

    def unquote(s):
        return bytes(s[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")

    def flush():
        if msgid is not None and msgid != "":
            entries[msgid] = (msgstr or "", fuzzy)

    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith("#,"):
            fuzzy = "fuzzy" in line
        elif line.startswith("msgid "):
            if msgid is not None:
                flush()
            msgid, msgstr, field = unquote(line[6:]), None, "id"
        elif line.startswith("msgstr "):
            msgstr, field = unquote(line[7:]), "str"
        elif line.startswith('"'):
            if field == "id":
                msgid += unquote(line)
            elif field == "str":
                msgstr += unquote(line)
        elif line.startswith("#~"):
            field = None
        elif not line.strip():
            flush()
            msgid = msgstr = None
            fuzzy = False
            field = None
    flush()
    return entries


with tempfile.TemporaryDirectory() as scratch:
    pot = os.path.join(scratch, "texts.pot")
    subprocess.run(["bash", os.path.join(root, "scripts/update-translations.sh"), pot], check=True)
    texts = read_po(pot)

languages = [l.strip() for l in open(os.path.join(root, "po/LINGUAS")) if l.strip()]
turkish_only = re.compile("[çğıİöşüÇĞÖŞÜ]")
places = re.compile(r"\{[1-9]\}")
for lang in languages:
    po = os.path.join(root, "po", lang + ".po")
    check = subprocess.run(["msgfmt", "--check", "-o", os.devnull, po], capture_output=True, text=True)
    if check.returncode != 0 or check.stderr.strip():
        fail(f"{lang}.po does not compile cleanly:\n{check.stderr}")
    translations = read_po(po)
    for text in texts:
        if text not in translations:
            fail(f"{lang}.po lacks {text!r}")
            continue
        translated, fuzzy = translations[text]
        if not translated or fuzzy:
            fail(f"{lang}.po leaves {text!r} {'fuzzy' if fuzzy else 'untranslated'}")
            continue
        if sorted(places.findall(text)) != sorted(places.findall(translated)):
            fail(f"{lang}.po: the places of {text!r} differ in {translated!r}")
        if ("&" in text) != ("&" in translated):
            fail(f"{lang}.po: the keyboard letter of {text!r} is lost or added in {translated!r}")
        if lang == "en" and turkish_only.search(translated.replace("Türkçe", "")):
            fail(f"en.po: {translated!r} holds a Turkish letter")

# Strings with a Turkish letter that no mark carries.
allowed = set()
allow_file = os.path.join(root, "po/untranslated.txt")
if os.path.exists(allow_file):
    allowed = {l.rstrip("\n") for l in open(allow_file, encoding="utf-8") if l.strip() and not l.startswith("#")}


def strings_of(source):
    """The contents of the string literals of a C++ file, comments left out."""
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
        elif source.startswith("/*", i):
            i = source.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "R" and source.startswith('R"', i) and (i == 0 or not (source[i - 1].isalnum() or source[i - 1] == "_")):
            open_paren = source.find("(", i)
            delimiter = ")" + source[i + 2:open_paren] + '"'
            end = source.find(delimiter, open_paren)
            out.append(source[open_paren + 1:end])
            i = end + len(delimiter)
        elif c == '"':
            j = i + 1
            while j < n and source[j] != '"':
                j += 2 if source[j] == "\\" else 1
            out.append(source[i + 1:j])
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
        else:
            i += 1
    return out


def known(literal):
    # A literal may be one piece of a text split over lines.
    return any(literal in text for text in texts) or literal in allowed


for top in ("src", "tools/cli"):
    for folder, _, names in os.walk(os.path.join(root, top)):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            for literal in strings_of(open(path, encoding="utf-8").read()):
                if turkish_only.search(literal) and not known(literal):
                    fail(f"{os.path.relpath(path, root)}: {literal!r} is not marked for translation")

for f in failures:
    print(f)
print(f"{len(texts)} texts, {len(languages)} translations, {len(failures)} problems")
sys.exit(1 if failures else 0)
