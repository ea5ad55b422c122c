#!/usr/bin/env bash
# Writes large RTF documents as a word processor writes them, for throughput measurements:
# the licence texts of Debian's base-files package laid out as a formatted document
# (headings, bold, italic, underlined and coloured runs, font changes, lists, tables and web
# addresses), repeated to the size wanted, and saved as RTF by LibreOffice Writer.
# Usage: tools/corpus/rtf-documents.sh [OUT_DIR] [SIZE_MIB...]  (default: build/corpus/bench,
# sizes 1 and 10; the files are named rtf-<SIZE>mb.rtf, each within a few percent of its size)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/build/corpus/bench}
shift || true
sizes=("$@")
((${#sizes[@]})) || sizes=(1 10)

packages=(base-files libreoffice-writer-nogui python3)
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

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# LibreOffice keeps its settings in a profile of its own, so that the user's is not touched.
profile="-env:UserInstallation=file://$work/profile"

write_html() {  # write_html REPEATS FILE
  python3 - "$1" "$2" <<'PY'
import html, sys
from pathlib import Path

repeats, target = int(sys.argv[1]), Path(sys.argv[2])
licences = ["GPL-2", "GPL-3", "LGPL-2.1", "Apache-2.0", "MPL-2.0", "GFDL-1.3", "Artistic"]
texts = [(name, Path("/usr/share/common-licenses", name).read_text(encoding="utf-8"))
         for name in licences]
faces = ["Liberation Serif", "Liberation Sans", "DejaVu Sans Mono"]
colours = ["#c00000", "#007000", "#0000c0", "#806000"]


def run(words, n):
    parts = []
    for i, word in enumerate(words):
        word = html.escape(word)
        k = n + i
        if k % 11 == 0:
            word = f"<b>{word}</b>"
        elif k % 17 == 0:
            word = f"<i>{word}</i>"
        elif k % 23 == 0:
            word = f'<span style="color:{colours[k % len(colours)]}">{word}</span>'
        elif k % 29 == 0:
            word = f"<u>{word}</u>"
        parts.append(word)
    return " ".join(parts)


out = ["<html><head><meta charset=\"utf-8\"><title>Licences</title></head><body>"]
count = 0
for copy in range(1, repeats + 1):
    for name, text in texts:
        out.append(f"<h1>{name} ({copy})</h1>")
        items = []
        for block in text.split("\n\n"):
            words = block.split()
            if not words:
                continue
            count += 1
            line = " ".join(words)
            if words[0] in ("a)", "b)", "c)", "d)", "e)", "*", "-", "1.", "2.", "3."):
                items.append(run(words, count))
                continue
            if items:
                out.append("<ul>" + "".join(f"<li>{i}</li>" for i in items) + "</ul>")
                items = []
            if len(line) < 60 and not line.endswith("."):
                out.append(f"<h2>{html.escape(line)}</h2>")
            elif count % 5 == 0:
                face = faces[count % len(faces)]
                out.append(f'<p><span style="font-family:\'{face}\'">{run(words, count)}</span></p>')
            else:
                out.append(f"<p>{run(words, count)}</p>")
            if count % 40 == 0:
                cells = words[:12] + ["-"] * (12 - len(words[:12]))
                rows = ["<tr>" + "".join(f"<td>{html.escape(c)}</td>" for c in cells[r:r + 4]) + "</tr>"
                        for r in range(0, 12, 4)]
                out.append("<table border=\"1\">" + "".join(rows) + "</table>")
        if items:
            out.append("<ul>" + "".join(f"<li>{i}</li>" for i in items) + "</ul>")
out.append("</body></html>")
target.write_text("\n".join(out), encoding="utf-8")
PY
}

to_rtf() {  # to_rtf HTML_FILE -> prints the RTF file's name
  soffice "$profile" --headless --infilter="HTML (StarWriter)" --convert-to rtf \
    --outdir "$work" "$1" >/dev/null 2>&1
  echo "${1%.html}.rtf"
}

# One and two copies of the licences first, to learn how much RTF a copy makes beside the
# document's fixed tables.
write_html 1 "$work/one.html"
write_html 2 "$work/two.html"
one=$(stat -c %s "$(to_rtf "$work/one.html")")
per_copy=$(($(stat -c %s "$(to_rtf "$work/two.html")") - one))
for size in "${sizes[@]}"; do
  want=$((size * 1048576 - (one - per_copy)))
  repeats=$(((want + per_copy / 2) / per_copy))
  ((repeats > 0)) || repeats=1
  write_html "$repeats" "$work/rtf-${size}mb.html"
  mv "$(to_rtf "$work/rtf-${size}mb.html")" "$out/rtf-${size}mb.rtf"
  echo "rtf-documents.sh: $out/rtf-${size}mb.rtf, $(stat -c %s "$out/rtf-${size}mb.rtf") bytes"
done
