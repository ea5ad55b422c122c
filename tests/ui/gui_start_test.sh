#!/usr/bin/env bash
# Starts the built desktop program on a private X server and checks what a user sees there:
# one window with the program's title, a second start that brings that window forward and
# ends without a window of its own, and an exit that removes the preview file.
# Usage: gui_start_test.sh TESSALY_GUI. Exits 77 (skipped) when xvfb-run is not installed.
set -euo pipefail
gui=${1:?usage: gui_start_test.sh TESSALY_GUI}

if [ "${2:-}" != --on-display ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed: skipped"; exit 77; }
  for tool in xdotool xwininfo xprop xmessage; do
    command -v "$tool" >/dev/null || {
      echo "$tool is not installed: run tools/install-deps.sh" >&2; exit 1; }
  done
  # A home, runtime and temporary folder of its own, so that the test neither finds nor
  # disturbs an instance that the user is running.
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  mkdir -p "$root/home" "$root/run" "$root/tmp"
  chmod 700 "$root/run"
  env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
    -u XDG_CACHE_HOME HOME="$root/home" XDG_RUNTIME_DIR="$root/run" TMPDIR="$root/tmp" \
    QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$gui" --on-display
  exit
fi

title='^Tessaly HTML Converter 3\.0$'
preview="$XDG_RUNTIME_DIR/tessaly/~Tessaly_vpChar.htm"
first=""
cover=""
cleanup() {
  for pid in $first $cover; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The mapped windows that carry the main window's title, in decimal ids.
main_windows() { xdotool search --onlyvisible --name "$title" 2>/dev/null || true; }

# The first of the given windows in the stacking order, from the top.
topmost_of() {
  local id
  for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
    for wanted in "$@"; do
      if [ $((id)) -eq "$wanted" ]; then
        echo "$wanted"
        return
      fi
    done
  done
}

# Runs a check every 0.2 s until it holds, for at most the given seconds.
wait_until() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 5))); do
    if "$@"; then return 0; fi
    sleep 0.2
  done
  return 1
}

# A child that has ended but is not yet waited for still answers kill -0; its state is Z.
running() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)
  [ -n "$state" ] && [ "$state" != Z ]
}
one_main_window() { [ "$(main_windows | wc -l)" -eq 1 ]; }
main_on_top() { [ "$(topmost_of "$window" "$cover_window")" = "$window" ]; }
cover_on_top() { [ "$(topmost_of "$window" "$cover_window")" = "$cover_window" ]; }
first_ended() { ! running "$first"; }
cover_shown() { [ -n "$(xdotool search --onlyvisible --name '^tessaly-cover$')" ]; }
main_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }

"$gui" &
first=$!
wait_until 30 one_main_window || fail "no single window titled 'Tessaly HTML Converter 3.0'" \
  "appeared; visible windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>&1 |
    tr '\n' '|')"
window=$(main_windows)
# Window managers show the UTF-8 title, which Qt may build differently from the old one.
shown_title=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
[ "$shown_title" = "Tessaly HTML Converter 3.0" ] ||
  fail "the window manager would show the title '$shown_title'"
echo "first start shows window $window"
socket="$XDG_RUNTIME_DIR/tessaly/$(basename "$gui")-$(id -u)"
[ -S "$socket" ] || fail "the running instance listens on no socket at $socket"

# Another window in front, as when the user has gone on working elsewhere.
xmessage -name tessaly-cover -geometry 1024x768+0+0 "in front of the converter" &
cover=$!
wait_until 10 cover_shown || fail "the covering window did not appear"
cover_window=$(xdotool search --onlyvisible --name '^tessaly-cover$' | head -1)
wait_until 5 cover_on_top || fail "the covering window is not in front"

second_status=0
timeout 20 "$gui" || second_status=$?
[ "$second_status" -eq 0 ] || fail "the second start ended with status $second_status"
wait_until 10 main_on_top || fail "the second start did not bring the window forward"
wait_until 10 main_focused || fail "the second start did not give the window the focus"
one_main_window || fail "a second window titled 'Tessaly HTML Converter 3.0' appeared"
running "$first" || fail "the first instance ended"
echo "second start brought window $window forward and ended"

# A preview left from this run; "Exit" (Ctrl+Q) must remove it.
mkdir -p -m 700 "$(dirname "$preview")"
echo "<p>preview</p>" >"$preview"
xdotool key --clearmodifiers ctrl+q
wait_until 20 first_ended || fail "Exit did not end the program"
first_status=0
wait "$first" || first_status=$?
first=""
[ "$first_status" -eq 0 ] || fail "the program ended with status $first_status"
[ ! -e "$preview" ] || fail "the preview file $preview is still there after exit"
echo "exit removed the preview file"
