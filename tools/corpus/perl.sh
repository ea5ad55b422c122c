#!/usr/bin/env bash
# Assembles the Perl corpus from installed Debian packages: the core modules of perl-modules
# and the Debian Perl modules under /usr/share/perl5, and the Perl scripts of LibreOffice's
# web cast export. Also writes a 1 MB file, cut at a line end from the same sources, for
# throughput measurements.
# Usage: tools/corpus/perl.sh [OUT_DIR]  (default: build/corpus/perl; the large file goes to
# the folder's sibling "bench")
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/build/corpus/perl}
bench=$(dirname "$out")/bench

packages=(perl-modules-5.36 libreoffice-common)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

rm -rf "$out"
mkdir -p "$out" "$bench"
copy_tree() {  # copy_tree SOURCE_DIR NAME [find tests...]
  local src=$1 name=$2
  shift 2
  [ -d "$src" ] || return 0
  mkdir -p "$out/$name"
  (cd "$src" && find -L . -type f "$@" -print0 | xargs -0 -r cp --parents -t "$out/$name")
}
copy_tree /usr/share/perl/5.36 core \( -name '*.pm' -o -name '*.pl' \)
copy_tree /usr/share/perl5 debian \( -name '*.pm' -o -name '*.pl' \)
copy_tree /usr/lib/libreoffice/share/config/webcast webcast -name '*.pl'

find "$out/core" -type f -print0 | LC_ALL=C sort -z | xargs -0 cat 2>/dev/null |
  LC_ALL=C awk '{ print; n += length($0) + 1; if (n >= 1048576) exit }' >"$bench/perl-1mb.pl" || true
echo "Perl corpus: $(find "$out" -type f | wc -l) files, $(du -sh "$out" | cut -f1) in $out"
