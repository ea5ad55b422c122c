#!/usr/bin/env bash
# Assembles the Java corpus from Debian's OpenJDK sources (package openjdk-17-source): the
# java.base module's java.* packages. Also writes two large files, cut at line ends from the
# same sources, for throughput measurements.
# Usage: tools/corpus/java.sh [OUT_DIR]  (default: build/corpus/java; the large files go to
# the folder's sibling "bench")
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/build/corpus/java}
bench=$(dirname "$out")/bench
zip=/usr/lib/jvm/openjdk-17/lib/src.zip

packages=(openjdk-17-source unzip)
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
unzip -q "$zip" 'java.base/java/*' -d "$out"

# The large files: the sources in a fixed order, cut at the first line end past the size.
make_large() {  # make_large BYTES FILE
  find "$out" -type f -name '*.java' -print0 | LC_ALL=C sort -z | xargs -0 cat 2>/dev/null |
    LC_ALL=C awk -v want="$1" '{ print; n += length($0) + 1; if (n >= want) exit }' >"$2" || true
}
make_large 1048576 "$bench/java-1mb.java"
make_large 10485760 "$bench/java-10mb.java"
echo "Java corpus: $(find "$out" -type f | wc -l) files, $(du -sh "$out" | cut -f1) in $out"
