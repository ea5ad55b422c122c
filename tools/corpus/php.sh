#!/usr/bin/env bash
# Assembles the PHP corpus from an installed Debian package: the getID3 library and its
# examples (php-getid3). Also writes a 1 MB file, cut at a line end from the same sources, for
# throughput measurements.
# Usage: tools/corpus/php.sh [OUT_DIR]  (default: build/corpus/php; the large file goes to
# the folder's sibling "bench")
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/build/corpus/php}
bench=$(dirname "$out")/bench

packages=(php-getid3)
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
copy_tree /usr/share/php/getid3 getid3 -name '*.php'
copy_tree /usr/share/doc/php-getid3/examples examples -name '*.php'

find "$out/getid3" -type f -print0 | LC_ALL=C sort -z | xargs -0 cat 2>/dev/null |
  LC_ALL=C awk '{ print; n += length($0) + 1; if (n >= 1048576) exit }' >"$bench/php-1mb.php" || true
echo "PHP corpus: $(find "$out" -type f | wc -l) files, $(du -sh "$out" | cut -f1) in $out"
