#!/usr/bin/env bash
# The manual page's examples, run as written (with `tessaly` on the PATH) in a fresh folder
# that holds the files they name; each must succeed and leave the outputs the page promises.
# Usage: examples_test.sh TESSALY MANUAL_PAGE
set -euo pipefail
tessaly=$(realpath "$1")
manual=$(realpath "$2")
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$tessaly" "$work/bin/tessaly"
cd "$work"
printf '<p>Hello, "world"</p>\n' >page.html
cp page.html a.html
cp page.html b.html
printf 'Notes  with  blanks & <signs>\n' >notes.txt
printf '{\\rtf1\\ansi {\\b Report}\\par Text.\\par}\n' >report.rtf
printf '{\\rtf1\\ansi Caf\\'"'"'e9\\par}\n' >old.rtf
printf 'unit U;\ninterface\nimplementation\nend.\n' >unit.pas
printf '#include "util.h"\nint main() { return f(); }\n' >main.cpp
printf 'int f();\n' >util.h
printf 'import os\n# tool\nprint("done")\n' >tool.py

# The lines between .EX and .EE, with the page's escaped hyphens made plain.
examples=$(sed -n '/^\.EX$/,/^\.EE$/{/^\.E[XE]$/d;p}' "$manual" | sed 's/\\-/-/g')
[ -n "$examples" ] || fail "no examples found in $manual"
while IFS= read -r example; do
  PATH="$work/bin:$PATH" bash -c "$example" </dev/null >/dev/null 2>example.err ||
    fail "'$example' failed: $(cat example.err)"
  [ ! -s example.err ] || fail "'$example' wrote to standard error: $(cat example.err)"
done <<<"$examples"

# What the examples promise, each with a piece that shows the right content went there.
while IFS='|' read -r file piece; do
  if [ ! -f "$file" ]; then
    fail "no $file"
  elif ! grep -qF -- "$piece" "$file"; then
    fail "$file lacks '$piece'"
  fi
done <<'OUTPUTS'
page.php|<?php
cgi-bin/a.html.pl|print
cgi-bin/b.html.pl|print
notes.htm|Notes&nbsp;&nbsp;with
report.htm|Report
old.htm|<TITLE>Untitled</TITLE>
unit.html|<b>unit
my.csCPP|[Comment]
out/main.cpp.rtf|{\rtf1
out/util.h.rtf|{\rtf1
listing.rtf|{\rtf1
tool.html|<!DOCTYPE html>
code.css|.tessaly .cm{
OUTPUTS
if grep -q $'\r' unit.html; then fail "unit.html has CR LF line breaks"; fi
grep -q $'Caf\xe9' old.htm || fail "old.htm (cp1252) lacks the Windows-1252 byte of 'é'"
grep -q $'\r' listing.rtf || fail "listing.rtf (--newline crlf) has no CR LF line breaks"

if ((failures)); then
  echo "$failures failed" >&2
  exit 1
fi
echo "the manual page's examples run as written: ok"
