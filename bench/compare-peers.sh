#!/usr/bin/env bash
# Times `tessaly code` and `tessaly rtf` beside the converters a user would otherwise pick, on
# the same files in one run, and writes the table into bench/README.md (between the
# "peers:begin" and "peers:end" marks).
#
# Code to HTML: pygmentize, GNU source-highlight and andre-simon highlight on 1 MiB and
# 10 MiB of C, Python and Pascal (tools/corpus/cpp.sh, python.sh, pascal.sh). RTF to HTML:
# unrtf, pandoc and LibreOffice on 1 MiB and 10 MiB documents written by LibreOffice
# (tools/corpus/rtf-documents.sh). Times are wall-clock medians of hyperfine; every command
# writes to standard output, which hyperfine throws away. Then peak memory (GNU time) of
# `tessaly code` on the 10 MiB files and of `tessaly rtf` on a 50 MiB document, and -j 2
# against -j 1 on twenty 1 MiB files of each kind.
#
# Usage: bench/compare-peers.sh [--no-readme]
# Environment: TESSALY (default build/src/tessaly), PEERS_DIR (default build/peers; the
# corpus is assembled there once and reused), RUNS (runs of tessaly, default 20), PEER_RUNS
# (runs of a peer on 1 MiB, default 3; on 10 MiB always 2), NO_LIBREOFFICE=1 leaves
# LibreOffice out of the RTF rows.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tessaly=$(realpath "${TESSALY:-$top/build/src/tessaly}")
dir=${PEERS_DIR:-$top/build/peers}
runs=${RUNS:-20}
peer_runs=${PEER_RUNS:-3}
write_readme=1
[ "${1:-}" = --no-readme ] && write_readme=0
[ -x "$tessaly" ] || { echo "compare-peers.sh: no tessaly at $tessaly (build it first)" >&2; exit 1; }

# --- the tools -----------------------------------------------------------------------------
need=()
want() { command -v "$1" >/dev/null || need+=("$2"); }
want hyperfine hyperfine
want jq jq
want pygmentize python3-pygments
want source-highlight source-highlight
want highlight highlight
want unrtf unrtf
want pandoc pandoc
[ -x /usr/bin/time ] || need+=(time)
[ "${NO_LIBREOFFICE:-0}" = 1 ] || want soffice libreoffice-writer-nogui
if ((${#need[@]})); then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${need[@]}"
fi

# --- the inputs ----------------------------------------------------------------------------
corpus=$dir/corpus
bench=$corpus/bench
mkdir -p "$bench"
for lang in cpp python pascal; do
  ext=$lang
  [ "$lang" = python ] && ext=py
  [ "$lang" = pascal ] && ext=pas
  [ -s "$bench/$lang-1mb.$ext" ] && [ -s "$bench/$lang-10mb.$ext" ] ||
    "$top/tools/corpus/$lang.sh" "$corpus/$lang" >/dev/null
done
[ -s "$bench/rtf-1mb.rtf" ] && [ -s "$bench/rtf-10mb.rtf" ] ||
  "$top/tools/corpus/rtf-documents.sh" "$bench" 1 10
# 50 MiB for the memory check: the 10 MiB document's body five times over, in one document.
if [ ! -s "$bench/rtf-50mb.rtf" ]; then
  python3 - "$bench/rtf-10mb.rtf" "$bench/rtf-50mb.rtf" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
start = data.index(b"\\pard")  # the body begins with the first paragraph
end = data.rindex(b"}")
open(sys.argv[2], "wb").write(data[:start] + data[start:end] * 5 + data[end:])
PY
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lo_profile="-env:UserInstallation=file://$work/lo-profile"

size_of() { stat -c %s "$1"; }
# median FILE.json -> the median in seconds of the first command
median() { jq -r '.results[0].median' "$1"; }
# time_command NAME RUNS COMMAND... -> prints the median in seconds
time_command() {
  local name=$1 n=$2
  shift 2
  local warmup=1
  ((n <= 3)) && warmup=0
  hyperfine --style none --runs "$n" --warmup "$warmup" --export-json "$work/$name.json" \
    --command-name "$name" "$*" >/dev/null 2>&1 || { echo "failed"; return 0; }
  median "$work/$name.json"
}
mibs() { awk -v b="$1" -v t="$2" 'BEGIN { if (t == "failed") print "-"; else printf "%.3g", b / 1048576 / t }'; }
ms() { awk -v t="$1" 'BEGIN { if (t == "failed") print "failed"; else if (t < 1) printf "%.1f ms", t * 1000; else printf "%.2f s", t }'; }
ratio() { awk -v peer="$1" -v own="$2" 'BEGIN { if (peer == "failed") print "-"; else printf "%.0fx", peer / own }'; }

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
table=$work/table.md
{
  echo "| file | MiB | tessaly | MiB/s | peer | peer median | peer MiB/s | peer / tessaly |"
  echo "|---|---|---|---|---|---|---|---|"
} >"$table"
growth=$work/growth.md
: >"$growth"

# row FILE OWN_MEDIAN PEER_NAME PEER_MEDIAN [FIRST]
row() {
  local file=$1 own=$2 name=$3 peer=$4 first=${5:-}
  local bytes
  bytes=$(size_of "$file")
  if [ -n "$first" ]; then
    printf '| %s | %.2f | %s | %s | %s | %s | %s | %s |\n' "$(basename "$file")" \
      "$(awk -v b="$bytes" 'BEGIN { print b / 1048576 }')" "$(ms "$own")" "$(mibs "$bytes" "$own")" \
      "$name" "$(ms "$peer")" "$(mibs "$bytes" "$peer")" "$(ratio "$peer" "$own")" >>"$table"
  else
    printf '| | | | | %s | %s | %s | %s |\n' "$name" "$(ms "$peer")" "$(mibs "$bytes" "$peer")" \
      "$(ratio "$peer" "$own")" >>"$table"
  fi
}

declare -A own_median
for lang in cpp python pascal; do
  ext=$lang lexer=cpp source=cpp
  [ "$lang" = python ] && ext=py lexer=python source=python
  [ "$lang" = pascal ] && ext=pas lexer=pascal source=pascal
  for size in 1 10; do
    file=$bench/$lang-${size}mb.$ext
    n=$peer_runs
    ((size == 10)) && n=2
    echo "compare-peers.sh: $(basename "$file")" >&2
    own=$(time_command "tessaly-$lang-$size" "$runs" "$tessaly" code "$file")
    own_median[$lang-$size]=$own
    row "$file" "$own" "pygmentize" "$(time_command "pyg-$lang-$size" "$n" pygmentize -l "$lexer" -f html -O noclasses "$file")" first
    row "$file" "$own" "source-highlight" "$(time_command "sh-$lang-$size" "$n" source-highlight -s "$source" -f html -i "$file" -o STDOUT)"
    row "$file" "$own" "highlight" "$(time_command "hl-$lang-$size" "$n" highlight -S "$ext" -O html --inline-css -i "$file")"
  done
  printf '| tessaly code, %s | %s |\n' "$lang" \
    "$(awk -v a="${own_median[$lang-10]}" -v b="${own_median[$lang-1]}" 'BEGIN { printf "%.1f", a / b }')" >>"$growth"
done

for size in 1 10; do
  file=$bench/rtf-${size}mb.rtf
  n=$peer_runs
  ((size == 10)) && n=2
  echo "compare-peers.sh: $(basename "$file")" >&2
  own=$(time_command "tessaly-rtf-$size" "$runs" "$tessaly" rtf "$file")
  own_median[rtf-$size]=$own
  row "$file" "$own" "unrtf" "$(time_command "unrtf-$size" "$n" unrtf --html "$file")" first
  row "$file" "$own" "pandoc" "$(time_command "pandoc-$size" "$n" pandoc -f rtf -t html "$file")"
  if [ "${NO_LIBREOFFICE:-0}" != 1 ]; then
    row "$file" "$own" "LibreOffice" "$(time_command "lo-$size" "$n" soffice "$lo_profile" --headless \
      --convert-to html --outdir "$work/lo" "$file")"
  fi
done
printf '| tessaly rtf | %s |\n' \
  "$(awk -v a="${own_median[rtf-10]}" -v b="${own_median[rtf-1]}" 'BEGIN { printf "%.1f", a / b }')" >>"$growth"

# --- what starting a process costs -----------------------------------------------------------
# Every command above is a whole process: these show the part of each time that no converter
# can get under on this machine.
echo "compare-peers.sh: start-up" >&2
floor=$work/floor.md
{
  echo "| command | median |"
  echo "|---|---|"
} >"$floor"
printf 'int x;\n' >"$work/one-line.cpp"
printf '{\\rtf1 x}\n' >"$work/one-line.rtf"
floor_row() {
  local name=$1
  shift
  printf '| %s | %s |\n' "$name" "$(ms "$(time_command "floor-$RANDOM" "$runs" "$@")")" >>"$floor"
}
floor_row '`/bin/true` (a process that does nothing)' /bin/true
floor_row '`cat cpp-1mb.cpp`' cat "$bench/cpp-1mb.cpp"
floor_row '`tessaly code` on a one-line file' "$tessaly" code "$work/one-line.cpp"
floor_row '`tessaly rtf` on a one-line document' "$tessaly" rtf "$work/one-line.rtf"

# --- peak memory -----------------------------------------------------------------------------
echo "compare-peers.sh: peak memory" >&2
memory=$work/memory.md
{
  echo "| command | input MiB | output MiB | peak MiB | peak / output |"
  echo "|---|---|---|---|---|"
} >"$memory"
peak_kib() { /usr/bin/time -f %M -o "$work/peak" "$@" >"$work/out" && cat "$work/peak"; }
for file in "$bench"/cpp-10mb.cpp "$bench"/python-10mb.py "$bench"/pascal-10mb.pas \
  "$bench"/rtf-50mb.rtf; do
  cmd=code
  [[ "$file" == *.rtf ]] && cmd=rtf
  peak=$(peak_kib "$tessaly" "$cmd" "$file")
  awk -v name="tessaly $cmd $(basename "$file")" -v input="$(size_of "$file")" \
    -v out="$(size_of "$work/out")" -v peak="$peak" \
    'BEGIN { printf "| %s | %.1f | %.1f | %.1f | %.2f |\n", name, input / 1048576, out / 1048576, peak / 1024, peak * 1024 / out }' \
    >>"$memory"
done
rm -f "$work/out"

# --- several files at once ---------------------------------------------------------------------
parallel=$work/parallel.md
if "$tessaly" code --help | grep -q -- '-j'; then
echo "compare-peers.sh: -j" >&2
{
  echo "| command, twenty 1 MiB files | -j 1 | -j 2 | -j 2 / -j 1 |"
  echo "|---|---|---|---|"
} >"$parallel"
mkdir -p "$work/many-code" "$work/many-rtf" "$work/out-code" "$work/out-rtf"
sources=("$bench"/cpp-1mb.cpp "$bench"/python-1mb.py "$bench"/pascal-1mb.pas)
for i in $(seq 1 20); do
  source=${sources[$((i % 3))]}
  cp "$source" "$work/many-code/$i-$(basename "$source")"
  cp "$bench/rtf-1mb.rtf" "$work/many-rtf/$i.rtf"
done
for cmd in code rtf; do
  one=$(time_command "j1-$cmd" 10 "$tessaly" "$cmd" --quiet -j 1 -o "$work/out-$cmd" "$work/many-$cmd"/'*')
  two=$(time_command "j2-$cmd" 10 "$tessaly" "$cmd" --quiet -j 2 -o "$work/out-$cmd" "$work/many-$cmd"/'*')
  printf '| tessaly %s | %s | %s | %.0f%% |\n' "$cmd" "$(ms "$one")" "$(ms "$two")" \
    "$(awk -v a="$two" -v b="$one" 'BEGIN { print 100 * a / b }')" >>"$parallel"
done
fi
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# --- the report --------------------------------------------------------------------------------
report=$work/report.md
{
  echo "<!-- peers:begin (written by bench/compare-peers.sh; edits here are replaced) -->"
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, load average $load_before at the"
  echo "start and $load_after at the end (1, 5 and 15 minutes). Wall-clock medians of"
  echo "hyperfine ($runs runs of tessaly, $peer_runs of a peer on 1 MiB and 2 on 10 MiB), every"
  echo "command writing to standard output; ratios are the peer's median divided by ours, all from"
  echo "this one run. Versions: $(pygmentize -V | sed 's/,.*//'), $(source-highlight --version | head -1),"
  echo "highlight $(highlight --version | sed -n 's/.*version //p' | head -1), unrtf $(unrtf --version 2>&1 | head -1),"
  echo "$(pandoc --version | head -1)$([ "${NO_LIBREOFFICE:-0}" = 1 ] || echo ", $(soffice --version | cut -d' ' -f1-2)")."
  echo
  cat "$table"
  echo
  echo "Time of the 10 MiB file divided by that of the 1 MiB file:"
  echo
  echo "| command | 10 MiB / 1 MiB |"
  echo "|---|---|"
  cat "$growth"
  echo
  echo "Start-up: what any process costs here, in the same run:"
  echo
  cat "$floor"
  echo
  echo "Peak resident memory (GNU time), the 50 MiB RTF document being the 10 MiB one's body five"
  echo "times over:"
  echo
  cat "$memory"
  echo
  if [ -s "$parallel" ]; then
    echo "Several files in one command (hyperfine, 10 runs each, output into a folder):"
    echo
    cat "$parallel"
  fi
  echo "<!-- peers:end -->"
} >"$report"
cat "$report"
if ((write_readme)); then
  readme=$top/bench/README.md
  python3 - "$readme" "$report" <<'PY'
import sys
readme, report = sys.argv[1], open(sys.argv[2]).read().rstrip("\n")
text = open(readme).read()
begin, end = "<!-- peers:begin", "<!-- peers:end -->"
if begin in text:
    head = text[:text.index(begin)]
    tail = text[text.index(end) + len(end):]
    text = head + report + tail
else:
    text = text.rstrip("\n") + "\n\n## Beside the peers (`compare-peers.sh`)\n\n" + report + "\n"
open(readme, "w").write(text)
PY
fi
