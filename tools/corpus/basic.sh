#!/usr/bin/env bash
# Assembles the Visual Basic corpus from an installed Debian package: LibreOffice's Basic
# macro libraries (the module text taken out of its XML wrapper) and the VBScript pages of its
# web cast export. Also writes a 1 MB file, cut at a line end from the macros, for
# throughput measurements.
# Usage: tools/corpus/basic.sh [OUT_DIR]  (default: build/corpus/basic; the large file goes
# to the folder's sibling "bench")
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/build/corpus/basic}
bench=$(dirname "$out")/bench

packages=(libreoffice-common)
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
mkdir -p "$out/macros" "$out/webcast" "$bench"
# A macro module is an XML document whose one element holds the Basic text, escaped.
basic_root=/usr/lib/libreoffice/share/basic
find -L "$basic_root" -name '*.xba' -print0 | while IFS= read -r -d '' xba; do
  rel=${xba#"$basic_root"/}
  target="$out/macros/${rel%.xba}.bas"
  mkdir -p "$(dirname "$target")"
  perl -0777 -ne 'if (/<script:module[^>]*>(.*)<\/script:module>/s) {
      my $t = $1; $t =~ s/&lt;/</g; $t =~ s/&gt;/>/g; $t =~ s/&quot;/"/g;
      $t =~ s/&apos;/\x27/g; $t =~ s/&amp;/&/g; print $t }' "$xba" >"$target"
done
find -L /usr/lib/libreoffice/share/config/webcast -type f \( -name '*.asp' -o -name '*.inc' \) \
  -exec cp -t "$out/webcast" {} +

find "$out/macros" -type f -print0 | LC_ALL=C sort -z | xargs -0 cat 2>/dev/null |
  LC_ALL=C awk '{ print; n += length($0) + 1; if (n >= 1048576) exit }' >"$bench/basic-1mb.bas" || true
echo "Basic corpus: $(find "$out" -type f | wc -l) files, $(du -sh "$out" | cut -f1) in $out"
