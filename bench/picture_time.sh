#!/bin/sh
# Wall-clock time of the headless runner from starting the process to its written
# picture of the main menu (--keys "" --out), and of --version beside it for what loading
# the program file costs. Prints median, fastest and slowest of each, the ratio of the
# medians, and the file size.
#
# The picture is timed twice: replacing the picture of the run before (the same name
# each time), and as a new file (removed before the clock starts). On ext4 a file that
# replaces another is handed to the disk at once, so that a crash leaves the old picture
# or the new one, and that costs the replacing start some tenths of a millisecond.
#
# With a second program (the build before a change, say) the runs of both are taken in
# turn, so that a busy machine slows both alike. The clock is read by date before and
# after each run, so every figure holds the start of one date process as well; the line
# "the clock reads alone" shows how much.
#
#   bench/picture_time.sh [path/to/fourierlab] [runs] [path/to/other/fourierlab]
set -eu

program=${1:-build/fourierlab}
runs=${2:-30}
other=${3:-}
for p in "$program" $other; do
  [ -x "$p" ] || { echo "picture_time.sh: no program at $p" >&2; exit 2; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT INT TERM

# timed FILE COMMAND...: appends the time of one run in microseconds to FILE.
timed() {
  file=$1
  shift
  started=$(date +%s%N)
  "$@" >/dev/null
  ended=$(date +%s%N)
  echo "$(( (ended - started) / 1000 ))" >>"$file"
}

# summary LABEL FILE: median, fastest and slowest of the times in FILE.
summary() {
  sort -n "$2" | awk -v label="$1" '{ t[n++] = $1 / 1000 }
    END { printf "  %s: median %.2f ms, fastest %.2f ms, slowest %.2f ms\n", label, t[int(n / 2)], t[0], t[n - 1] }'
}
median() { sort -n "$1" | awk '{ t[n++] = $1 } END { print t[int(n / 2)] }'; }

: >"$out/clock"
for p in "$program" $other; do
  name=$(echo "$p" | tr '/' '_')
  : >"$out/$name.replace"
  : >"$out/$name.new"
  : >"$out/$name.version"
done
i=0
while [ "$i" -lt "$runs" ]; do
  timed "$out/clock" :
  for p in "$program" $other; do
    name=$(echo "$p" | tr '/' '_')
    timed "$out/$name.replace" "$p" --headless --keys "" --out "$out/menu.png"
    rm -f "$out/new.png"
    timed "$out/$name.new" "$p" --headless --keys "" --out "$out/new.png"
    timed "$out/$name.version" "$p" --version
  done
  i=$((i + 1))
done

echo "over $runs runs each:"
summary "the clock reads alone" "$out/clock"
for p in "$program" $other; do
  name=$(echo "$p" | tr '/' '_')
  echo "$p:"
  summary "start to the written picture of the menu, replacing it" "$out/$name.replace"
  summary "the same, a new picture" "$out/$name.new"
  summary "--version" "$out/$name.version"
  version=$(median "$out/$name.version")
  awk -v r="$(median "$out/$name.replace")" -v n="$(median "$out/$name.new")" -v v="$version" \
    'BEGIN { printf "  ratio to --version: %.2f replacing, %.2f new\n", r / v, n / v }'
  "$p" --headless --keys "" --out "$out/size.png"
  echo "  picture of the menu: $(wc -c <"$out/size.png") bytes"
done
