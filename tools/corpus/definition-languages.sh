#!/usr/bin/env bash
# Assembles real code in languages that only an installed syntax definition colours, from
# Debian packages that are downloaded and unpacked, not installed: Go (golang.org/x/tools,
# cobra, testify), Rust (syn, regex, serde), TypeScript (the TypeScript compiler's library
# declarations) and Shell (bash-completion's completions). Also writes, per language, two
# large files cut at line ends past 1 MiB and 10 MiB for throughput measurements; a language
# with less code than that has its sources repeated.
# Usage: tools/corpus/definition-languages.sh [OUT_DIR]  (default:
# build/corpus/definition-languages; the large files go to the folder's sibling "bench")
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
# Absolute, as the unpacking works from the download folder.
out=$(realpath -m "${1:-$top/build/corpus/definition-languages}")
bench=$(dirname "$out")/bench
debs=$(dirname "$out")/debs

packages=(golang-golang-x-tools-dev golang-github-spf13-cobra-dev golang-github-stretchr-testify-dev
  librust-syn-dev librust-regex-dev librust-serde-dev node-typescript bash-completion)
mkdir -p "$debs"
(cd "$debs" && for p in "${packages[@]}"; do
  compgen -G "${p}_*.deb" >/dev/null || apt-get download -qq "$p" 2>/dev/null
done)

rm -rf "$out"
mkdir -p "$out" "$bench"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
for deb in "$debs"/*.deb; do dpkg-deb -x "$deb" "$unpacked"; done

copy_tree() {  # copy_tree LANGUAGE FOLDER FIND_TESTS...
  local language=$1 folder=$unpacked/$2
  shift 2
  mkdir -p "$out/$language"
  (cd "$folder" && find . -type f "$@" -print0 | xargs -0 -r cp --parents -t "$out/$language")
}
copy_tree go usr/share/gocode/src -name '*.go' -not -path '*/testdata/*'
copy_tree rust usr/share/cargo/registry -name '*.rs'
copy_tree typescript usr/share/nodejs/typescript/lib -name '*.d.ts'
copy_tree sh usr/share/bash-completion/completions

make_large() {  # make_large LANGUAGE BYTES FILE
  local files
  files=$(find "$out/$1" -type f | LC_ALL=C sort)
  # shellcheck disable=SC2086
  for _ in $(seq 64); do cat $files; done 2>/dev/null |
    LC_ALL=C awk -v want="$2" '{ print; n += length($0) + 1; if (n >= want) exit }' >"$3" || true
}
for pair in go:go rust:rs typescript:ts sh:sh; do
  language=${pair%%:*} extension=${pair#*:}
  make_large "$language" 1048576 "$bench/$language-1mb.$extension"
  make_large "$language" 10485760 "$bench/$language-10mb.$extension"
done
echo "definition languages corpus: $(find "$out" -type f | wc -l) files," \
  "$(du -sh "$out" | cut -f1) in $out"
