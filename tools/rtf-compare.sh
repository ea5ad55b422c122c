#!/usr/bin/env bash
# Converts every RTF document of the corpora with two builds of `tessaly` and compares the
# pages file by file, under each set of options, so that a change of the RTF engine can show
# which outputs it changed. Pages that differ are kept in WORK_DIR (ref/ and new/, one file
# per document and option set) for a diff; the exit status is 1 when any page differs.
# Documents: the shared corpus, the test fixtures, and when they exist the corpus of
# tools/rtf-corpus.sh (build/rtf-corpus), the documents of tools/corpus/rtf-documents.sh
# (build/corpus/bench) and of bench/rtf_bench.cpp (<build>/rtf-bench), plus any FOLDER given.
# Usage: tools/rtf-compare.sh REFERENCE_TESSALY CANDIDATE_TESSALY [FOLDER...]
#        (WORK_DIR is $RTF_COMPARE_WORK, default build/rtf-compare)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
(($# >= 2)) || { sed -n '2,9p' "$0" >&2; exit 2; }
reference=$(realpath "$1")
candidate=$(realpath "$2")
shift 2
for program in "$reference" "$candidate"; do
  [ -x "$program" ] || { echo "rtf-compare.sh: $program is not a program" >&2; exit 2; }
done
work=${RTF_COMPARE_WORK:-$top/build/rtf-compare}
rm -rf "$work"
mkdir -p "$work/ref" "$work/new"

folders=("$top/../shared/corpus/rtf" "$top/tests/data/rtf" "$top/build/rtf-corpus"
         "$top/build/corpus/bench" "$top/build/rtf-bench" "$top/build-bench/rtf-bench" "$@")
documents=()
for folder in "${folders[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r -d '' file; do documents+=("$file"); done \
    < <(find "$folder" -name '*.rtf' -print0 | sort -z)
done
((${#documents[@]})) || { echo "rtf-compare.sh: no documents found" >&2; exit 2; }

# The option sets of `tessaly rtf`; the encoding is a global option and comes first.
option_sets=("rtf" "rtf --optimize" "rtf --optimize --only-definite" "rtf --no-fonts"
             "--encoding cp1252 rtf" "--encoding cp1252 rtf --optimize")

compared=0
differing=0
for document in "${documents[@]}"; do
  for options in "${option_sets[@]}"; do
    read -r -a args <<<"$options"
    compared=$((compared + 1))
    # The title is the file name as given, so both builds are given the same name.
    if cmp -s <("$reference" "${args[@]}" "$document" 2>&1) \
              <("$candidate" "${args[@]}" "$document" 2>&1); then
      continue
    fi
    differing=$((differing + 1))
    name=$(realpath --relative-to="$top/.." "$document")
    name="${name//\//__}_${options// /_}.htm"
    "$reference" "${args[@]}" "$document" >"$work/ref/$name" 2>&1 || true
    "$candidate" "${args[@]}" "$document" >"$work/new/$name" 2>&1 || true
    echo "differs: $document ($options) -> $work/{ref,new}/$name"
  done
done
echo "rtf-compare.sh: ${#documents[@]} documents, $compared pages, $differing differing"
((differing == 0))
