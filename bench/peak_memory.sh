#!/bin/sh
# Peak memory (maximum resident set size, from /usr/bin/time -v) of the headless runner:
# once with the menu only, once through every topic screen with a picture and the tones
# written at the end. The aim is below 8 MB.
#
#   bench/peak_memory.sh [path/to/fourierlab]
set -eu

program=${1:-build/fourierlab}
[ -x /usr/bin/time ] || { echo "peak_memory.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }
[ -x "$program" ] || { echo "peak_memory.sh: no program at $program" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT INT TERM

every_screen="1 Down*50 Return 2 Up*50 Right*5 Return 3 F12 Space Return 4 Down*30 Return
5 text:1 Return text:0 Return text:50 Return text:3 Return text:90 Return text:30 Return text:0 Return Up*5 Return
6 text:2 Return text:0 Return text:40 Return text:3 Return text:0 Return text:30 Return Down Return
7 a Up*50 Return 7 d Down*20 Return g Down*20 Right*3 Return f c F1 Space F2 Space Return j"

peak() {
  /usr/bin/time -v "$program" --headless "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { printf "%.1f MB", $2 / 1024 }'
}
echo "menu only:                 $(peak --keys 'wait:5')"
echo "every screen, PNG and WAV: $(peak --key-gap 0.05 --keys "$every_screen" --out "$out/end.png" --wav "$out/end.wav")"
echo "the program file alone (--version, for the shared libraries): $(peak --version)"
