#!/usr/bin/env bash
# Records what one build of `tessaly` makes of source code, so that two builds can be
# compared file by file: `code` (HTML with each option, RTF) and `tokens` for every
# language over every golden input, each corpus file in its own language, the default
# scheme files, a scheme loaded from a file, and a batch run on two threads.
#
# Usage:
#   tools/highlight-outputs.sh record TESSALY OUT_DIR [CORPUS_DIR]
#   tools/highlight-outputs.sh compare OLD_DIR NEW_DIR
#
# record writes OUT_DIR/manifest, one "sha256  case" line per output, and keeps the small
# outputs (goldens, schemes) whole under OUT_DIR/files so that a difference can be read.
# CORPUS_DIR defaults to build/corpus (assembled by tools/corpus/*.sh); a missing corpus is
# reported and skipped. compare prints every case that differs or exists on one side only
# and exits 1 when there is any. LANGUAGES="java python" records only those languages (the
# goldens in them and their corpora), which takes minutes rather than an hour.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

languages=(html perl php javascript java asp css xml sql cpp python basic pascal)
# Corpus folder and language of each corpus.
corpora=(basic:basic cpp:cpp css:css html:html java:java javascript:javascript pascal:pascal
         perl:perl php:php python:python sql:sql xml:xml)
if [ -n "${LANGUAGES:-}" ]; then
  read -r -a wanted <<<"$LANGUAGES"
  keep_wanted() {
    local item
    for item in "$@"; do
      [[ " ${wanted[*]} " == *" ${item#*:} "* ]] && echo "$item"
    done
    return 0
  }
  mapfile -t languages < <(keep_wanted "${languages[@]}")
  mapfile -t corpora < <(keep_wanted "${corpora[@]}")
fi

usage() {
  sed -n '7,9p' "$0" | sed 's/^# //' >&2
  exit 2
}

golden_inputs() {
  find "$top/tests/data/highlight" "$top/tests/data/sql_dialects" -type f \
    ! -name '*.tokens' ! -name '*.expected.*' ! -name '.clang-format' | sort
}

# hash_case NAME COMMAND...: runs the command and records the hash of its output and its
# exit status; a failing run is recorded too, since a failure must stay a failure.
hash_case() {
  local name=$1
  shift
  local status=0 digest
  digest=$("$@" 2>/dev/null | sha256sum | cut -d' ' -f1) || status=$?
  printf '%s %s  %s\n' "$digest" "$status" "$name"
}

# keep_case NAME COMMAND...: as hash_case, and keeps the output under files/.
keep_case() {
  local name=$1
  shift
  local file="$out/files/${name//\//_}"
  local status=0
  "$@" >"$file" 2>&1 || status=$?
  printf '%s %s  %s\n' "$(sha256sum <"$file" | cut -d' ' -f1)" "$status" "$name"
}

record_goldens() {
  local input rel lang
  # The scheme files are named alike in every recording, as the warnings name them.
  local schemes
  schemes=$(mktemp -d)
  local scheme="odd-colours.scheme"
  for lang in "${languages[@]}"; do
    keep_case "scheme/$lang" "$tessaly" scheme -l "$lang"
  done
  keep_case "languages" "$tessaly" languages
  while read -r input; do
    rel=${input#"$top/"}
    for lang in "${languages[@]}"; do
      keep_case "$rel/$lang/tokens" "$tessaly" tokens -l "$lang" "$input"
      keep_case "$rel/$lang/tokens-cp1252" "$tessaly" --encoding cp1252 tokens -l "$lang" "$input"
      keep_case "$rel/$lang/html" "$tessaly" code -l "$lang" "$input"
      keep_case "$rel/$lang/html-cp1252" "$tessaly" --encoding cp1252 code -l "$lang" "$input"
      keep_case "$rel/$lang/html-full-page" "$tessaly" code -l "$lang" --full --page "$input"
      keep_case "$rel/$lang/html-minimum" "$tessaly" code -l "$lang" --minimum "$input"
      keep_case "$rel/$lang/html-header-size" "$tessaly" code -l "$lang" --header --size 5 \
        --font Arial "$input"
      keep_case "$rel/$lang/rtf" "$tessaly" code -l "$lang" -f rtf "$input"
      keep_case "$rel/$lang/rtf-cp1252" "$tessaly" --encoding cp1252 code -l "$lang" -f rtf \
        --size 12 "$input"
    done
  done < <(golden_inputs)
  # A scheme file with colours of its own: every attribute's foreground turned red and
  # background yellow, and the last attribute's section left out.
  for lang in "${languages[@]}"; do
    "$tessaly" scheme -l "$lang" |
      sed -e 's/^Foreground=.*/Foreground=255/' -e 's/^Background=.*/Background=65535/' \
        >"$schemes/$scheme.full"
    awk '/^\[/{n++} {print > (FILENAME ".part" n)}' "$schemes/$scheme.full"
    local parts
    parts=$(ls "$schemes/$scheme.full".part* | sort -V)
    # shellcheck disable=SC2086
    cat $(echo "$parts" | head -n -1) >"$schemes/$scheme"
    rm -f "$schemes/$scheme.full".part*
    while read -r input; do
      rel=${input#"$top/"}
      keep_case "$rel/$lang/html-scheme" env -C "$schemes" "$tessaly" code -l "$lang" \
        --scheme "$scheme.full" "$input"
      keep_case "$rel/$lang/rtf-partial-scheme" env -C "$schemes" "$tessaly" code -l "$lang" \
        -f rtf --scheme "$scheme" "$input"
    done < <(golden_inputs | head -n 4)
  done
  rm -rf "$schemes"
  # Many files on two threads, each language once per thread and file.
  local batch="$out/batch"
  mkdir -p "$batch"
  local -a inputs
  mapfile -t inputs < <(golden_inputs)
  "$tessaly" code -j 2 --quiet -o "$batch" "${inputs[@]}" 2>/dev/null || true
  local file
  for file in "$batch"/*; do
    keep_case "batch/${file##*/}" cat "$file"
  done
  rm -rf "$batch"
}

record_corpus() {
  local corpus=$1 entry dir lang file
  for entry in "${corpora[@]}"; do
    dir=${entry%%:*}
    lang=${entry#*:}
    if [ ! -d "$corpus/$dir" ]; then
      echo "highlight-outputs: no corpus in $corpus/$dir, skipped" >&2
      continue
    fi
    while IFS= read -r -d '' file; do
      rel="corpus/$dir/${file#"$corpus/$dir/"}"
      hash_case "$rel/tokens" "$tessaly" tokens -l "$lang" "$file"
      hash_case "$rel/html" "$tessaly" code -l "$lang" "$file"
      hash_case "$rel/rtf" "$tessaly" code -l "$lang" -f rtf "$file"
    done < <(find "$corpus/$dir" -type f -print0 | sort -z)
  done
}

record() {
  [ $# -ge 2 ] || usage
  tessaly=$(realpath "$1")
  out=$2
  local corpus=${3:-$top/build/corpus}
  rm -rf "$out"
  mkdir -p "$out/files"
  {
    record_goldens
    record_corpus "$corpus"
  } >"$out/manifest"
  echo "highlight-outputs: $(wc -l <"$out/manifest") outputs recorded in $out"
}

compare() {
  [ $# -eq 2 ] || usage
  local old=$1 new=$2
  # Both manifests sorted by case name, compared line by line.
  local a b
  a=$(mktemp)
  b=$(mktemp)
  awk '{d=$1; s=$2; sub(/^[^ ]* [^ ]*  /, ""); print $0 "\t" d " " s}' "$old/manifest" | sort >"$a"
  awk '{d=$1; s=$2; sub(/^[^ ]* [^ ]*  /, ""); print $0 "\t" d " " s}' "$new/manifest" | sort >"$b"
  local status=0
  if ! diff -q "$a" "$b" >/dev/null; then
    status=1
    diff "$a" "$b" | grep '^[<>]' | cut -f1 | sed 's/^[<>] //' | sort -u | while read -r name; do
      echo "differs: $name"
      local kept="${name//\//_}"
      if [ -f "$old/files/$kept" ] && [ -f "$new/files/$kept" ]; then
        diff "$old/files/$kept" "$new/files/$kept" | head -n 6 | sed 's/^/    /'
      fi
    done
  fi
  rm -f "$a" "$b"
  local count
  count=$(wc -l <"$old/manifest")
  if [ $status -eq 0 ]; then
    echo "highlight-outputs: all $count outputs are byte-identical"
  else
    echo "highlight-outputs: outputs differ (of $count in $old)" >&2
  fi
  return $status
}

case ${1:-} in
  record) shift; record "$@" ;;
  compare) shift; compare "$@" ;;
  *) usage ;;
esac
