#!/bin/sh
# Start-up time of the desktop window: from starting the process to the end of the present
# of its first finished picture (the main menu), as the program logs it with
# --trace-latency (on a descriptor, which takes each line at once; a file would stand
# only at the end). Starts the program several times on its own Xvfb and prints the
# median, fastest and slowest. The aim is 60 ms.
#
# Xvfb runs with -noreset, as a desktop's X server does: without it the server starts
# afresh whenever its last client leaves, compiling its keymap with xkbcomp again, and
# the next start waits some 30 ms for that; STARTUP_RESETS=1 leaves -noreset out. The
# program runs with --mute unless STARTUP_ARGS says otherwise (STARTUP_ARGS= for sound).
#
#   [STARTUP_RESETS=1] [STARTUP_ARGS=...] bench/startup_time.sh [path/to/fourierlab] [starts]
set -eu

program=${1:-build/fourierlab}
starts=${2:-10}
script=startup_time.sh
. "$(dirname "$0")/window_on_xvfb.sh"
need_tools Xvfb
need_program "$program"
trace=$(mktemp)
times=$(mktemp)
cleanup() { rm -f "$trace" "$times"; }
if [ -n "${STARTUP_RESETS:-}" ]; then start_xvfb; else start_xvfb -noreset; fi

i=0
while [ "$i" -lt "$starts" ]; do
  : >"$trace"
  started=$(date +%s.%N)
  DISPLAY=$display "$program" ${STARTUP_ARGS---mute} --trace-latency /dev/fd/3 3>"$trace" >/dev/null 2>&1 &
  app=$!
  wait_for_first_picture "$trace"
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null || true
  app=
  awk -v started="$started" '/^# first picture at/ { printf "%.1f\n", ($5 - started) * 1000 }' "$trace" >>"$times"
  i=$((i + 1))
done

sort -n "$times" | awk '{ t[n++] = $1 }
  END {
    if (n == 0) { print "startup_time.sh: the program showed no picture" > "/dev/stderr"; exit 1 }
    printf "start to the first finished picture over %d starts: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n",
      n, t[int(n / 2)], t[0], t[n - 1]
  }'
