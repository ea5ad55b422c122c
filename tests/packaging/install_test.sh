#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed layout: the programs
# run from there, the help page sits where the desktop program looks, and the desktop entry
# and manual pages pass their validators.
# Usage: install_test.sh BUILD_DIR TEST_DATA_DIR GUI(ON|OFF)
set -euo pipefail
build=$1 data=$2 gui=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(bin/tessaly share/man/man1/tessaly.1 share/bash-completion/completions/tessaly)
if [ "$gui" = ON ]; then
  expected+=(bin/tessaly-gui share/tessaly/help.html share/applications/tessaly.desktop
             share/icons/hicolor/scalable/apps/tessaly.svg share/icons/hicolor/16x16/apps/tessaly.png
             share/icons/hicolor/256x256/apps/tessaly.png share/man/man1/tessaly-gui.1)
fi
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/tessaly" ] || fail "bin/tessaly is not executable"
# Only the programs belong in bin/: the help page lives in the data folder.
programs=tessaly
[ "$gui" = ON ] && programs=$'tessaly\ntessaly-gui'
[ "$(ls "$prefix/bin")" = "$programs" ] || fail "unexpected files in bin/: $(ls "$prefix/bin")"

# The installed command converts a sample exactly as the one in the build tree does.
version=$("$prefix/bin/tessaly" --version)
[ "$version" = "$("$build/src/tessaly" --version)" ] || fail "installed version '$version'"
[[ $version =~ ^tessaly\ [0-9]+\.[0-9]+$ ]] || fail "version text '$version'"
sample=$data/highlight/pascal/all_kinds.pas
installed=$("$prefix/bin/tessaly" code --lang pascal "$sample")
[ "$installed" = "$("$build/src/tessaly" code --lang pascal "$sample")" ] ||
  fail "installed tessaly converts the sample differently"
grep -q '<pre>' <<<"$installed" || fail "no HTML from the installed tessaly: $installed"

# Manual pages: groff reports every warning (-ww), and man must format them.
for page in "$prefix"/share/man/man1/*.1; do
  warnings=$(groff -ww -man -z "$page" 2>&1) || fail "groff failed on $page: $warnings"
  [ -z "$warnings" ] || fail "groff warnings in $page: $warnings"
  if command -v man >/dev/null; then
    out=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l failed: $out"
    [ -z "$out" ] || fail "man -l warnings in $page: $out"
  fi
  grep -q '@TESSALY_' "$page" && fail "unconfigured placeholder left in $page"
done

bash -n "$prefix/share/bash-completion/completions/tessaly" || fail "completion is not valid bash"

if [ "$gui" = ON ]; then
  out=$(desktop-file-validate "$prefix/share/applications/tessaly.desktop" 2>&1) ||
    fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
fi
echo "installed layout under a temporary prefix: ok"
