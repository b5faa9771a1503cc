#!/bin/sh
# Peak memory (maximum resident set size, from /usr/bin/time -v) of the two longest runs the
# headless runner can be given: Alt+H pressed 3000 times (each press two seconds of sound)
# and a one-hour wait, both with the WAV written. The WAV is written as the run goes, so
# both stay within 16 MB however long the run.
#
#   bench/long_run_memory.sh [path/to/fourierlab]
set -eu

program=${1:-build/fourierlab}
[ -x /usr/bin/time ] || { echo "long_run_memory.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }
[ -x "$program" ] || { echo "long_run_memory.sh: no program at $program" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT INT TERM

peak() {
  /usr/bin/time -v "$program" --headless "$@" 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ { rss = $2 } /Elapsed/ { t = $2 } END { printf "%.1f MB, %s wall clock", rss / 1024, t }'
}
echo "--keys \"1 Alt+H*3000\" --wav:  $(peak --keys '1 Alt+H*3000' --wav "$out/alt-h.wav"), WAV $(du -m "$out/alt-h.wav" | cut -f1) MB"
rm -f "$out/alt-h.wav"
echo "--keys wait:3600 --wav:        $(peak --keys 'wait:3600' --wav "$out/hour.wav"), WAV $(du -m "$out/hour.wav" | cut -f1) MB"
rm -f "$out/hour.wav"
echo "--keys \"1 Alt+H*3000\" (no WAV): $(peak --keys '1 Alt+H*3000')"
