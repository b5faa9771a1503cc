#!/bin/sh
# Instructions of one key on each topic screen, counted by callgrind over the benchmark
# programme: callgrind writes its count each time a key benchmark's loop begins again
# (at its handler), and the median of those counts is one round of the loop: the handler,
# the live panel and the pass. The median leaves out the first round of each run, which
# also makes what is made once (the sine tables, a term's unit curve, recorded parts).
# Unlike times, the count is the same on a busy machine. With a second benchmark
# programme (another build) it prints both and their ratio.
# Usage: bench/key_instructions.sh BENCH [OTHER_BENCH]
set -eu

[ $# -ge 1 ] || { echo "usage: $0 BENCH [OTHER_BENCH]" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "$0: valgrind is needed" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# name|benchmark|the handler that begins its loop (a prefix of its name)
keys='basics|BasicsUpKey|RaiseAmplitudeFine
square wave|SeriesUpKey/1|RaiseAmplitude
flat sawtooth|SeriesUpKey/2|RaiseAmplitude
steep sawtooth|SeriesUpKey/3|RaiseAmplitude
triangle|SeriesUpKey/4|RaiseAmplitude
split square wave|DecompositionDownKey/0|DecompositionDown
split flat sawtooth|DecompositionDownKey/1|DecompositionDown
split steep sawtooth|DecompositionDownKey/2|DecompositionDown
split triangle|DecompositionDownKey/3|DecompositionDown
own synthesis|SynthesisUpKey|RaiseTermAmplitude
multiplication|ProductUpKey|RaiseFactorAmplitude'

count() {
  rm -f "$out"/cg*
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" --dump-before="fourierlab::$3*" \
    "$1" --benchmark_filter="^$2\$" --benchmark_min_time=1 >/dev/null 2>"$out/log" ||
    { cat "$out/log" >&2; exit 1; }
  # Each dump holds the count since the one before it.
  python3 - "$out" <<'PY'
import glob, statistics, sys
rounds = []
for dump in glob.glob(sys.argv[1] + "/cg.*"):
    for line in open(dump):
        if line.startswith("summary:") or line.startswith("totals:"):
            rounds.append(int(line.split()[1]))
            break
print(round(statistics.median(rounds)) if rounds else "-")
PY
}

printf '%-22s %14s' key first
[ $# -ge 2 ] && printf ' %14s %7s' second "second/first"
printf '\n'
echo "$keys" | while IFS='|' read -r what benchmark handler; do
  a=$(count "$1" "$benchmark" "$handler")
  printf '%-22s %14s' "$what" "$a"
  if [ $# -ge 2 ]; then
    b=$(count "$2" "$benchmark" "$handler")
    printf ' %14s %7s' "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", b / a }')"
  fi
  printf '\n'
done
