#!/usr/bin/env bash
# Assembles the XML corpus from Debian packages: the DocBook XSL style sheets, the
# freedesktop.org MIME database and the GNOME settings schemas. Also
# writes a file of about 1 MB, cut at a line end from the same documents, for throughput
# measurements.
# Usage: tools/corpus/xml.sh [OUT_DIR]  (default: build/corpus/xml; the large
# file goes to the folder's sibling "bench")
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/build/corpus/xml}
bench=$(dirname "$out")/bench

packages=(docbook-xsl shared-mime-info gsettings-desktop-schemas)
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
for p in "${packages[@]}"; do copy_package "$p" '\.(xml|xsl|xsd)$'; done

# The large file: the documents in a fixed order, cut at the first line end past 1 MiB.
find "$out" -type f -print0 | LC_ALL=C sort -z | xargs -0 cat 2>/dev/null |
  LC_ALL=C awk '{ print; n += length($0) + 1; if (n >= 1048576) exit }' >"$bench/xml-1mb.xml" || true
echo "XML corpus: $(find "$out" -type f | wc -l) files, $(du -sh "$out" | cut -f1) in $out"
