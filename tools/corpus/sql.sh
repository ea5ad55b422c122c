#!/usr/bin/env bash
# Assembles the SQL corpus from installed Debian packages: PostgreSQL's catalogue, information
# schema and extension scripts. Also writes a large file, the same scripts repeated and cut at
# a line end, for throughput measurements.
# Usage: tools/corpus/sql.sh [OUT_DIR]  (default: build/corpus/sql; the large file goes to the
# folder's sibling "bench")
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/build/corpus/sql}
bench=$(dirname "$out")/bench
package=postgresql-15

if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$package"
fi

rm -rf "$out"
mkdir -p "$out" "$bench"
dpkg -L "$package" | grep '\.sql$' | while IFS= read -r f; do
  [ -f "$f" ] && cp "$f" "$out/"
done

# The scripts in a fixed order, repeated until the size is reached, cut at the next line end.
files=("$out"/*.sql)
for _ in 1 2 3 4 5 6 7 8; do cat "${files[@]}"; done |
  LC_ALL=C awk -v want=1048576 '{ print; n += length($0) + 1; if (n >= want) exit }' \
    >"$bench/sql-1mb.sql" || true
echo "SQL corpus: $(find "$out" -type f | wc -l) files, $(du -sh "$out" | cut -f1) in $out"
