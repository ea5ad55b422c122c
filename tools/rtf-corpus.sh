#!/usr/bin/env bash
# Makes the RTF corpus: documents with headings, tables, lists, colours and text in several
# scripts, written as RTF by LibreOffice and by pandoc, plus the real-world documents of the
# shared corpus when it is there; next to each RTF file the text that LibreOffice extracts
# from it (NAME.txt). The RTF corpus test reads the folder named by TESSALY_RTF_CORPUS.
# Usage: tools/rtf-corpus.sh [OUT_DIR] [COUNT]   (default build/rtf-corpus, 8 per kind)
# Installs soffice (libreoffice-writer-nogui) and pandoc when they are missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Absolute, as soffice takes its profile folder as a file:// address.
out=$(realpath -m "${1:-$top/build/rtf-corpus}")
count=${2:-8}
packages=(libreoffice-writer-nogui pandoc python3)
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
for tool in soffice pandoc python3; do
  command -v "$tool" >/dev/null || { echo "rtf-corpus.sh: $tool is missing" >&2; exit 1; }
done
rm -rf "$out"
mkdir -p "$out"
python3 "$top/tools/rtf_corpus_sources.py" "$out/sources" "$count"
# LibreOffice keeps its settings in a profile of its own, so that the user's is not touched.
profile="-env:UserInstallation=file://$out/profile"
mkdir -p "$out/pandoc" "$out/sources/docx"
for source in "$out"/sources/pandoc/*; do
  name=$(basename "${source%.*}")
  pandoc -s -t rtf "$source" -o "$out/pandoc/$name.rtf"
  # The same documents as Word files, for LibreOffice to write with Word's styles and lists.
  pandoc -t docx "$source" -o "$out/sources/docx/lo-$name.docx"
done
soffice "$profile" --headless --infilter="HTML (StarWriter)" --convert-to rtf \
  --outdir "$out/libreoffice" "$out"/sources/libreoffice/*.html >/dev/null 2>&1
soffice "$profile" --headless --convert-to rtf --outdir "$out/libreoffice" \
  "$out"/sources/docx/*.docx >/dev/null 2>&1
shared="$top/../shared/corpus/rtf"
if [ -d "$shared" ]; then
  mkdir -p "$out/shared"
  cp "$shared"/*.rtf "$out/shared/"
fi
for folder in "$out"/libreoffice "$out"/pandoc "$out"/shared; do
  [ -d "$folder" ] || continue
  soffice "$profile" --headless --convert-to "txt:Text (encoded):UTF8" --outdir "$folder" \
    "$folder"/*.rtf >/dev/null 2>&1
done
rm -rf "$out/profile" "$out/sources"
echo "rtf-corpus.sh: $(find "$out" -name '*.rtf' | wc -l) documents in $out"
