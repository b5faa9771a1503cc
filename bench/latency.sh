#!/bin/sh
# Key-to-picture latency and start-up time of the desktop window under its own Xvfb.
# The program logs, with --trace-latency, the time from each key event to the end of the
# present of the finished picture after it, and the wall-clock time of its first finished
# picture. The keys: the square-wave screen, Down and Up on its first harmonic (a full
# redraw each), Right and Left, back to the menu, the same on the triangle and the
# basics screen. Aims: median below 2 ms, none above one 60 Hz frame (16.7 ms); the
# first picture within 100 ms.
#
#   [LATENCY_ARGS="--scale 1"] bench/latency.sh [path/to/fourierlab] [presses per screen]
set -eu

program=${1:-build/fourierlab}
presses=${2:-40}
display=:${LATENCY_DISPLAY:-94}
trace=$(mktemp)

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "latency.sh: $tool is missing (apt-get install xvfb xdotool)" >&2; exit 2; }
done
[ -x "$program" ] || { echo "latency.sh: no program at $program" >&2; exit 2; }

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

started=$(date +%s.%N)
DISPLAY=$display "$program" --mute --trace-latency "$trace" ${LATENCY_ARGS:-} >/dev/null 2>&1 &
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
  /^# first picture at/ { first = $5 - started }
  /^[0-9]/ { ms[n++] = $2 }
  END {
    if (n == 0) { print "latency.sh: no key reached the program" > "/dev/stderr"; exit 1 }
    # insertion sort: n is small
    for (i = 1; i < n; i++) { v = ms[i]; for (j = i - 1; j >= 0 && ms[j] > v; j--) ms[j + 1] = ms[j]; ms[j + 1] = v }
    over = 0; for (i = 0; i < n; i++) if (ms[i] > 1000 / 60) over++
    printf "start-up to the first finished picture: %.1f ms\n", first * 1000
    printf "key to finished picture over %d keys: median %.2f ms, 90th percentile %.2f ms, max %.2f ms, %d above 16.7 ms\n",
      n, ms[int(n / 2)], ms[int(n * 0.9)], ms[n - 1], over
  }' "$trace"
