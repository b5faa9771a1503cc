#!/bin/sh
# Wall-clock time of the headless runner from starting the process to its written
# picture of the main menu (--keys "" --out), and of --version beside it for what loading
# the program file costs. Prints median, fastest and slowest of each, and the file size.
#
#   bench/picture_time.sh [path/to/fourierlab] [runs]
set -eu

program=${1:-build/fourierlab}
runs=${2:-30}
[ -x "$program" ] || { echo "picture_time.sh: no program at $program" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT INT TERM

# time_runs LABEL ARGS...: the times of `runs` starts in milliseconds, summed up.
time_runs() {
  label=$1
  shift
  i=0
  : >"$out/times"
  while [ "$i" -lt "$runs" ]; do
    started=$(date +%s%N)
    "$program" "$@" >/dev/null
    ended=$(date +%s%N)
    echo "$(( (ended - started) / 1000 ))" >>"$out/times"
    i=$((i + 1))
  done
  sort -n "$out/times" | awk -v label="$label" '{ t[n++] = $1 / 1000 }
    END { printf "%s over %d runs: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", label, n, t[int(n / 2)], t[0], t[n - 1] }'
}

time_runs "start to the written picture of the menu" --headless --keys "" --out "$out/menu.png"
time_runs "--version" --version
echo "picture of the menu: $(wc -c <"$out/menu.png") bytes"
