#!/bin/sh
# Peak memory of the desktop window (VmHWM from /proc, the maximum resident set size) on
# its own Xvfb: after the menu has been shown, and after the square-wave screen has drawn
# its picture and taken a few cursor keys. The aim is 20 MB.
#
#   bench/window_memory.sh [path/to/fourierlab]
set -eu

program=${1:-build/fourierlab}
display=:${MEMORY_DISPLAY:-93}
trace=$(mktemp)

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_memory.sh: $tool is missing (apt-get install xvfb xdotool)" >&2; exit 2; }
done
[ -x "$program" ] || { echo "window_memory.sh: no program at $program" >&2; exit 2; }

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
finish() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -f "$trace"
}
trap finish EXIT INT TERM
sleep 1

peak() { awk '/^VmHWM/ { printf "%.1f MB", $2 / 1024 }' "/proc/$app/status"; }

DISPLAY=$display "$program" --mute --trace-latency "$trace" >/dev/null 2>&1 &
app=$!
waited=0
until grep -q '^# first picture' "$trace" 2>/dev/null || [ "$waited" -ge 50 ]; do
  sleep 0.1
  waited=$((waited + 1))
done
sleep 0.5
echo "menu shown:                       $(peak)"
DISPLAY=$display xdotool key 1
sleep 1
for key in Down Up Right Left Down Up; do
  DISPLAY=$display xdotool key "$key"
  sleep 0.15
done
sleep 0.5
echo "square-wave screen and its keys:  $(peak)"
