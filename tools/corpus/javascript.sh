#!/usr/bin/env bash
# Assembles the JavaScript corpus from Debian packages: the scripts of Node.js and npm,
# jQuery, jQuery UI, Underscore, Bootstrap 4 and the Sphinx documentation tools. Also
# writes a file of about 1 MB, cut at a line end from the same scripts, for throughput
# measurements.
# Usage: tools/corpus/javascript.sh [OUT_DIR]  (default: build/corpus/javascript; the large
# file goes to the folder's sibling "bench")
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/build/corpus/javascript}
bench=$(dirname "$out")/bench

packages=(nodejs libjs-jquery libjs-jquery-ui libjs-underscore libjs-bootstrap4
  libjs-sphinxdoc)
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
# copy_package PACKAGE NAME_REGEX: the package's regular files (not its symlinks) whose
# names match, under OUT/PACKAGE with their paths.
copy_package() {
  mkdir -p "$out/$1"
  dpkg -L "$1" | grep -E "$2" | while IFS= read -r f; do
    if [ -f "$f" ] && [ ! -L "$f" ]; then cp --parents -t "$out/$1" "$f"; fi
  done
}
for p in "${packages[@]}"; do copy_package "$p" '\.(js|mjs|cjs)$'; done

# The large file: the scripts in a fixed order, minified ones last, cut at the first line end
# past 1 MiB.
{
  find "$out" -type f -not -name '*.min.*' -print0 | LC_ALL=C sort -z
  find "$out" -type f -name '*.min.*' -print0 | LC_ALL=C sort -z
} | xargs -0 cat 2>/dev/null |
  LC_ALL=C awk '{ print; n += length($0) + 1; if (n >= 1048576) exit }' >"$bench/javascript-1mb.js" || true
echo "JavaScript corpus: $(find "$out" -type f | wc -l) files, $(du -sh "$out" | cut -f1) in $out"
