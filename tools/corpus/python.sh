#!/usr/bin/env bash
# Assembles the Python corpus from the standard library of Debian's Python 3.11 (package
# libpython3.11-stdlib). Also writes two large files, cut at line ends from the same sources,
# for throughput measurements.
# Usage: tools/corpus/python.sh [OUT_DIR]  (default: build/corpus/python; the large files go
# to the folder's sibling "bench")
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/build/corpus/python}
bench=$(dirname "$out")/bench
lib=/usr/lib/python3.11

packages=(libpython3.11-stdlib)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

rm -rf "$out"
mkdir -p "$out" "$bench"
# Packages installed beside the standard library are left out.
(cd "$lib" && find . -type f -name '*.py' -not -path './dist-packages/*' \
  -not -path './site-packages/*' -print0 | xargs -0 -r cp --parents -t "$out")

# The large files: the sources in a fixed order, cut at the first line end past the size.
make_large() {  # make_large BYTES FILE
  find "$out" -type f -name '*.py' -print0 | LC_ALL=C sort -z | xargs -0 cat 2>/dev/null |
    LC_ALL=C awk -v want="$1" '{ print; n += length($0) + 1; if (n >= want) exit }' >"$2" || true
}
make_large 1048576 "$bench/python-1mb.py"
make_large 10485760 "$bench/python-10mb.py"
echo "Python corpus: $(find "$out" -type f | wc -l) files, $(du -sh "$out" | cut -f1) in $out"
