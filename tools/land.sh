#!/usr/bin/env bash
# Lands the current branch of a side worktree on main: rebase onto main, build, run the
# tests, then fast-forward main. Landings are serialised with a lock, so several worktrees
# can land one after another. Usage: tools/land.sh [BUILD_DIR]  (default: build)
set -euo pipefail
top=$(git rev-parse --show-toplevel)
cd "$top"
branch=$(git symbolic-ref --short HEAD)
[ "$branch" != main ] || { echo "land.sh: run it in a side worktree, not on main" >&2; exit 2; }
[ -z "$(git status --porcelain --untracked-files=no)" ] || {
  echo "land.sh: commit your changes first" >&2; exit 2; }
main_tree=$(dirname "$(cd "$(git rev-parse --git-common-dir)" && pwd)")
build=${1:-build}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
check() {
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  cmake --build "$build" -j2
  # The huge-input tests are slow but catch what a speed change does to memory; only the
  # corpus scans, which need their corpora assembled, are left to CI. The two window
  # responsiveness tests take 2 MB inputs here instead of 5: on a machine shared by several
  # landings they pass their time limit alone but not side by side; CI runs them whole.
  TESSALY_RESPONSIVENESS_MB=${TESSALY_RESPONSIVENESS_MB:-2} \
    ctest --test-dir "$build" --output-on-failure -j2 -LE corpus
}
# Build and test once before queueing, so the locked part only has what main gained since.
git rebase main
check
exec 9>"$main_tree/.git/land.lock"
flock 9
base=$(git merge-base HEAD main)
if [ "$base" != "$(git rev-parse main)" ]; then
  git rebase main
  check
fi
git -C "$main_tree" merge --ff-only "$branch"
echo "land.sh: main is now $(git rev-parse --short HEAD)"
