#!/usr/bin/env bash
# Pictures of the desktop program for the README: builds tools/ui-screenshots, runs it on a
# private X server and writes one PNG per page and dialog into docs/screenshots/.
# Usage: tools/screenshots.sh [BUILD_DIR]  (default: build, configured with the GUI on)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
build=${1:-build}
command -v xvfb-run >/dev/null || {
  echo "screenshots.sh: xvfb-run is not installed: run tools/install-deps.sh" >&2; exit 1; }
cmake --build "$build" -j2 --target tessaly-ui-screenshots
out="$top/docs/screenshots"
mkdir -p "$out"
# A home and runtime folder of its own, so that no running instance or user setting of the
# desktop takes part.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/run" "$root/tmp"
chmod 700 "$root/run"
env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY HOME="$root/home" \
  XDG_RUNTIME_DIR="$root/run" TMPDIR="$root/tmp" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  "$build/tools/ui-screenshots/tessaly-ui-screenshots" "$out"
ls -l "$out"
