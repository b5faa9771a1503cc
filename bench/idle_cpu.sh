#!/bin/sh
# The CPU the desktop window uses while the program only waits: on the main menu, whose
# prompt blinks every 0.2 s, and on the square-wave screen waiting for a key. Runs the
# window under its own Xvfb, reads the process's user and system time from
# /proc/PID/stat over 10 s each, and prints the share of one core. The aim is below 0.5 %.
#
#   bench/idle_cpu.sh [path/to/fourierlab] [seconds]   (docs/performance.md uses 30)
set -eu

program=${1:-build/fourierlab}
seconds=${2:-10}
script=idle_cpu.sh
. "$(dirname "$0")/window_on_xvfb.sh"
need_tools Xvfb xdotool
need_program "$program"
start_xvfb

DISPLAY=$display "$program" >/dev/null 2>&1 &
app=$!
sleep 3
kill -0 "$app" 2>/dev/null || { echo "idle_cpu.sh: the program did not start" >&2; exit 1; }

ticks_per_second=$(getconf CLK_TCK)
# Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks. The name in
# field 2 is in parentheses and holds no blank here.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }

measure() {
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v t="$((after - before))" -v hz="$ticks_per_second" -v s="$seconds" -v what="$1" \
    'BEGIN { printf "%-28s %6.2f %% of one core (%d ticks of 1/%d s in %d s)\n", what, 100 * t / hz / s, t, hz, s }'
}

measure "main menu, prompt blinking:"
DISPLAY=$display xdotool search --sync --name '^fourierlab$' windowfocus --sync key 1 >/dev/null 2>&1 ||
  DISPLAY=$display xdotool key 1
sleep 3
measure "square-wave screen, waiting:"
