#!/bin/sh
# Peak memory of the desktop window (VmHWM from /proc, the maximum resident set size) on
# its own Xvfb: after the menu has been shown, and after the square-wave screen has drawn
# its picture and taken a few cursor keys. The aim is 20 MB.
#
#   bench/window_memory.sh [path/to/fourierlab]
set -eu

program=${1:-build/fourierlab}
script=window_memory.sh
. "$(dirname "$0")/window_on_xvfb.sh"
need_tools Xvfb xdotool
need_program "$program"
trace=$(mktemp)
cleanup() { rm -f "$trace"; }
start_xvfb

peak() { awk '/^VmHWM/ { printf "%.1f MB", $2 / 1024 }' "/proc/$app/status"; }

DISPLAY=$display "$program" --mute --trace-latency /dev/fd/3 3>"$trace" >/dev/null 2>&1 &
app=$!
wait_for_first_picture "$trace"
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
