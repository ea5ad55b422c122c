#!/usr/bin/env bash
# Assembles the Pascal corpus from Debian's Free Pascal sources (package fpc-source-3.2.2):
# the run-time library, the compiler and a few package units. Also writes two large files,
# cut at line ends from the same sources, for throughput measurements.
# Usage: tools/corpus/pascal.sh [OUT_DIR]  (default: build/corpus/pascal; the large files go
# to the folder's sibling "bench")
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/build/corpus/pascal}
bench=$(dirname "$out")/bench
src=/usr/share/fpcsrc/3.2.2

packages=(fpc-source-3.2.2)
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
copy_tree() {  # copy_tree SOURCE_DIR
  [ -d "$src/$1" ] || return 0
  (cd "$src" && find "$1" -type f \( -name '*.pas' -o -name '*.pp' -o -name '*.inc' \
    -o -name '*.lpr' -o -name '*.dpr' \) -print0 | xargs -0 -r cp --parents -t "$out")
}
for tree in rtl compiler packages/fcl-base packages/fcl-xml packages/fcl-json \
  packages/fcl-db packages/rtl-objpas packages/fcl-passrc; do
  copy_tree "$tree"
done

# The large files: the sources in a fixed order, cut at the first line end past the size.
make_large() {  # make_large BYTES FILE
  find "$out" -type f -name '*.pp' -print0 | LC_ALL=C sort -z | xargs -0 cat 2>/dev/null |
    LC_ALL=C awk -v want="$1" '{ print; n += length($0) + 1; if (n >= want) exit }' >"$2" || true
}
make_large 1048576 "$bench/pascal-1mb.pas"
make_large 10485760 "$bench/pascal-10mb.pas"
echo "Pascal corpus: $(find "$out" -type f | wc -l) files, $(du -sh "$out" | cut -f1) in $out"
