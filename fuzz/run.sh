#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60), one after
# another, on a seed corpus made from the test fixtures under tests/data. The corpora grow in
# BUILD/fuzz-work/corpus/<target>; inputs that crash or hang land in
# BUILD/fuzz-work/findings/<target>/. The exit status is 1 when any target found something.
# Usage: fuzz/run.sh [SECONDS [TARGET...]]   (targets: rtf export settings convert cli
# definition)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if (($# > 0)); then shift; fi
targets=("$@")
((${#targets[@]})) || targets=(rtf export settings convert cli definition)
build=${TESSALY_FUZZ_BUILD:-build-fuzz}

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSALY_FUZZ=ON -DTESSALY_GUI=OFF -DTESSALY_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j2
work=$(realpath "$build")/fuzz-work
data=tests/data

# Writes a seed: the selector byte given in hex, then the file's bytes.
seed() {  # seed DIR HEXBYTE FILE
  { printf "\\x$2"; cat "$3"; } >"$1/$2-$(basename "$3")"
}

# The language index of each id, in the order the fuzz targets count them.
language_ids() { "$build/src/tessaly" languages | sed -n 's/^[^ ].* (\([a-z]*\))$/\1/p'; }

seed_rtf() {
  find "$data/rtf" -name '*.rtf' | while read -r file; do
    for options in 00 01 03 04 08; do seed "$1" "$options" "$file"; done
  done
}

seed_export() {
  local index=0
  for id in $(language_ids); do
    # A language may have no fixtures of its own (ASP shares Basic's scanner).
    if [ -d "$data/highlight/$id" ]; then
      find "$data/highlight/$id" -type f ! -name '*.tokens' | while read -r file; do
        # HTML, RTF, Windows-1252, full conversion with header and footer.
        for flags in 0 16 32 192; do seed "$1" "$(printf %02x $((index + flags)))" "$file"; done
      done
    fi
    index=$((index + 1))
  done
}

seed_settings() {
  local index=0
  for id in $(language_ids); do
    "$build/src/tessaly" scheme --lang "$id" -o "$1/scheme.$id"
    seed "$1" "$(printf %02x "$index")" "$1/scheme.$id"
    rm "$1/scheme.$id"
    index=$((index + 1))
  done
}

seed_convert() {
  find "$data/convert" "$data/highlight/html" -type f ! -name '*.tokens' | while read -r file; do
    for choice in 00 01 02 03 04 05 0d 1d 25; do seed "$1" "$choice" "$file"; done
  done
}

seed_cli() {
  local -a lines=(
    'text\0notes.txt'
    'text\0--nbsp\0--header-file\0page.html\0notes.txt\0-o\0out.htm'
    'script\0-t\0perl\0page.html\0notes.txt\0-o\0.'
    'rtf\0--optimize\0doc.rtf\0-o\0doc.htm'
    '--encoding\0cp1252\0rtf\0--no-fonts\0doc.rtf'
    'code\0unit.pas\0main.cpp\0-o\0.'
    'code\0--format\0rtf\0--size\x0012\0--scheme\0scheme.csCPP\0main.cpp'
    'code\0--lang\0.sql\0--full\0--page\0empty'
    'tokens\0--lang\0pascal\0unit.pas'
    'scheme\0--lang\0cpp\0-o\0new.csCPP'
    'languages'
    'code\0--help'
  )
  local n=0
  for line in "${lines[@]}"; do printf '%b' "$line" >"$1/args-$n"; n=$((n + 1)); done
}

# Definitions written for the tests and the small installed ones, each followed by a NUL and
# a program of the golden tests.
seed_definition() {
  local n=0 sample
  local -a samples
  mapfile -t samples < <(find "$data/langdef/golden" -type f ! -name '*.tokens' | sort)
  find /usr/share/gtksourceview-5/language-specs -name '*.lang' -size -12k 2>/dev/null |
    sort | while read -r file; do
    sample=${samples[$((n % ${#samples[@]}))]}
    { cat "$file"; printf '\0'; cat "$sample"; } >"$1/definition-$n"
    n=$((n + 1))
  done
}

status=0
for target in "${targets[@]}"; do
  corpus=$work/corpus/$target
  findings=$work/findings/$target
  mkdir -p "$corpus" "$findings"
  "seed_$target" "$corpus"
  options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048
           -artifact_prefix="$findings/" -print_final_stats=1)
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  # The command line reports every bad argument on standard error.
  [ "$target" = cli ] && options+=(-close_fd_mask=2)
  echo "== fuzz-$target for ${seconds}s"
  "$build/fuzz/fuzz-$target" "${options[@]}" "$corpus" || status=1
done
exit $status
