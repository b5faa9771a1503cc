#!/bin/sh
# Key-to-picture latency and start-up time of the desktop window under its own Xvfb.
# The program logs, with --trace-latency, the time from each key event to the end of the
# present of the finished picture after it, and the wall-clock time of its first finished
# picture. The keys: the square-wave screen, Down and Up on its first harmonic (a full
# redraw each), Right and Left, back to the menu, the same on the triangle and the
# basics screen. The cursor keys count; the menu keys are shown apart, since the menu
# reads its key between two blinks of its prompt. Aims: median below 1 ms, none above
# 5 ms (a third of a 60 Hz frame); the first picture within 60 ms.
#
#   [LATENCY_ARGS="--scale 1"] [LATENCY_TRACE=keys.txt] bench/latency.sh [path/to/fourierlab] [presses per screen]
set -eu

program=${1:-build/fourierlab}
presses=${2:-40}
script=latency.sh
. "$(dirname "$0")/window_on_xvfb.sh"
need_tools Xvfb xdotool
need_program "$program"
trace=${LATENCY_TRACE:-$(mktemp)}
cleanup() { [ -n "${LATENCY_TRACE:-}" ] || rm -f "$trace"; }
start_xvfb

started=$(date +%s.%N)
DISPLAY=$display "$program" --mute --trace-latency /dev/fd/3 ${LATENCY_ARGS:-} 3>"$trace" >/dev/null 2>&1 &
app=$!
sleep 2
kill -0 "$app" 2>/dev/null || { echo "latency.sh: the program did not start" >&2; exit 1; }
DISPLAY=$display xdotool search --sync --name '^fourierlab$' windowfocus --sync >/dev/null 2>&1 || true

key() { DISPLAY=$display xdotool key "$1"; sleep "${2:-0.15}"; }
for screen in 1 4 g; do
  key "$screen" 1
  i=0
  while [ "$i" -lt "$presses" ]; do
    key Down; key Up
    [ $((i % 4)) -eq 0 ] && { key Right; key Left; }
    i=$((i + 1))
  done
  key Return 1
done
sleep 0.5

awk -v started="$started" '
  function report(what, a, n,    i, j, v, over) {
    if (n == 0) return
    for (i = 1; i < n; i++) { v = a[i]; for (j = i - 1; j >= 0 && a[j] > v; j--) a[j + 1] = a[j]; a[j + 1] = v }
    over = 0; for (i = 0; i < n; i++) if (a[i] > 1000 / 60) over++
    printf "%s over %d keys: median %.2f ms, 90th percentile %.2f ms, max %.2f ms, %d above 16.7 ms\n",
      what, n, a[int(n / 2)], a[int(n * 0.9)], a[n - 1], over
  }
  /^# first picture at/ { first = $5 - started }
  /^[0-9]/ {
    if ($3 == "Up" || $3 == "Down" || $3 == "Left" || $3 == "Right") cursor[nc++] = $2; else other[no++] = $2
  }
  END {
    if (nc + no == 0) { print "latency.sh: no key reached the program" > "/dev/stderr"; exit 1 }
    printf "start-up to the first finished picture: %.1f ms\n", first * 1000
    report("cursor keys on the topic screens, key to finished picture", cursor, nc)
    report("menu keys and RETURN (the menu reads a key every 0.4 s)", other, no)
  }' "$trace"
