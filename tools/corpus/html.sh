#!/usr/bin/env bash
# Assembles the HTML corpus from the HTML pages of the Debian documentation packages installed
# on this machine (under /usr/share/doc, gzipped pages unpacked). Also writes two large files,
# cut at line ends from the same pages, for throughput measurements.
# Usage: tools/corpus/html.sh [OUT_DIR]  (default: build/corpus/html; the large files go to
# the folder's sibling "bench")
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/build/corpus/html}
bench=$(dirname "$out")/bench
docs=/usr/share/doc

rm -rf "$out"
mkdir -p "$out" "$bench"
# Each page keeps its path below the documentation folder, so names from different packages
# cannot collide.
(cd "$docs" && find . -type f \( -iname '*.htm' -o -iname '*.html' \) -print0 | LC_ALL=C sort -zu |
  xargs -0 -r cp --parents -t "$out")
(cd "$docs" && find . -type f \( -iname '*.htm.gz' -o -iname '*.html.gz' \) -print0) |
  while IFS= read -r -d '' page; do
    target="$out/${page%.gz}"
    mkdir -p "$(dirname "$target")"
    gzip -dc "$docs/$page" >"$target"
  done
count=$(find "$out" -type f | wc -l)
[ "$count" -gt 0 ] || { echo "html.sh: no HTML pages found under $docs" >&2; exit 1; }

# The large files: the pages in a fixed order, cut at the first line end past the size.
make_large() {  # make_large BYTES FILE
  find "$out" -type f -print0 | LC_ALL=C sort -z | xargs -0 cat 2>/dev/null |
    LC_ALL=C awk -v want="$1" '{ print; n += length($0) + 1; if (n >= want) exit }' >"$2" || true
}
make_large 1048576 "$bench/html-1mb.html"
make_large 10485760 "$bench/html-10mb.html"
echo "HTML corpus: $count files, $(du -sh "$out" | cut -f1) in $out"
