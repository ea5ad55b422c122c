#!/usr/bin/env bash
# Assembles every corpus that the corpus tests scan: the per-language corpora under
# BUILD/corpus (tools/corpus/*.sh) and the RTF corpus in BUILD/rtf-corpus
# (tools/rtf-corpus.sh), printing how long each took. The benchmarks' large RTF documents
# (tools/corpus/rtf-documents.sh) are not needed by any test and are left out.
# Usage: tools/assemble-corpora.sh [BUILD_DIR]  (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build}")
SECONDS=0
for script in "$top"/tools/corpus/*.sh; do
  name=$(basename "$script" .sh)
  [ "$name" != rtf-documents ] || continue
  start=$SECONDS
  "$script" "$build/corpus/$name"
  echo "assemble-corpora: $name took $((SECONDS - start)) s"
done
start=$SECONDS
"$top/tools/rtf-corpus.sh" "$build/rtf-corpus"
echo "assemble-corpora: rtf-corpus took $((SECONDS - start)) s"
echo "assemble-corpora: all corpora assembled in ${SECONDS} s"
