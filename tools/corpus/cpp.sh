#!/usr/bin/env bash
# Assembles the C/C++ corpus from installed Debian packages: the C library, kernel and C++
# standard library headers, GoogleTest and CLI11 headers, and curl's C examples. Also writes
# two large files, cut at line ends from the same sources, for throughput measurements.
# Usage: tools/corpus/cpp.sh [OUT_DIR]  (default: build/corpus/cpp; the large files go to
# the folder's sibling "bench")
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/build/corpus/cpp}
bench=$(dirname "$out")/bench

packages=(libc6-dev linux-libc-dev libstdc++-12-dev libgtest-dev libcli11-dev libcurl4-doc)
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
  (cd "$src" && find . -type f "$@" -print0 | xargs -0 -r cp --parents -t "$out/$name")
}
copy_tree /usr/include libc -maxdepth 1 -name '*.h'
copy_tree /usr/include/x86_64-linux-gnu libc-arch -name '*.h'
copy_tree /usr/include/linux linux -name '*.h'
copy_tree /usr/include/c++/12 libstdc++
copy_tree /usr/include/gtest gtest -name '*.h'
copy_tree /usr/include/CLI cli11 -name '*.hpp'
copy_tree /usr/share/doc/libcurl4/examples curl-examples -name '*.c'

# The large files: the sources in a fixed order, cut at the first line end past the size.
make_large() {  # make_large BYTES FILE
  find "$out/libc" "$out/libstdc++" "$out/linux" -type f -print0 | LC_ALL=C sort -z |
    xargs -0 cat 2>/dev/null | LC_ALL=C awk -v want="$1" '{ print; n += length($0) + 1; if (n >= want) exit }' \
    >"$2" || true
}
make_large 1048576 "$bench/cpp-1mb.cpp"
make_large 10485760 "$bench/cpp-10mb.cpp"
echo "C/C++ corpus: $(find "$out" -type f | wc -l) files, $(du -sh "$out" | cut -f1) in $out"
