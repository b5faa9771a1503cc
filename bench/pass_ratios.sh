#!/bin/sh
# The passes of the screens against their plain loops, as ratios from one run of the
# benchmarks: each key's handler, live panel and pass, divided by the plain loop of the
# same sines and point stores (bench/plain_loop.h), built like the program and, in the
# next columns, with -O3 -march=native; the last columns divide by the floor proper: the
# same clear, grid and curves with the sines read from a table made once. Ratios, because
# the times themselves move with the machine and with whatever else runs on it; processor
# time, not wall-clock time, since on a shared machine a benchmark waits for a core.
# Usage: bench/pass_ratios.sh [FOURIERLAB_BENCH [REPETITIONS]]
# (defaults: build/bench/fourierlab_bench, 10). Prints the median of each.
set -eu

bench=${1:-build/bench/fourierlab_bench}
repetitions=${2:-10}
if [ ! -x "$bench" ]; then
  echo "pass_ratios: no benchmark program at $bench (build it first, or name it)" >&2
  exit 2
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# Repetitions in random order, so that a slow spell of the machine falls on all of them.
"$bench" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_out_format=json --benchmark_out="$out" \
  >/dev/null 2>&1

python3 - "$out" <<'PY'
import json, sys

medians = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        medians[b["run_name"]] = b["cpu_time"]

rows = [("basics Up key", "BasicsUpKey", "BasicsPlainLoop"),
        ("basics pass", "BasicsPass", "BasicsPlainLoop")]
for item, name in ((1, "square wave"), (2, "flat sawtooth"), (3, "steep sawtooth"), (4, "triangle")):
    rows.append((f"series Up key, {name}", f"SeriesUpKey/{item}", f"SeriesSineFloor/{item}"))
    rows.append((f"series cycle, {name}", f"SeriesCycle/{item}", f"SeriesSineFloor/{item}"))
rows += [("own synthesis Up key", "SynthesisUpKey", "SynthesisPlainLoop"),
         ("own synthesis pass", "SynthesisPass", "SynthesisPlainLoop"),
         ("multiplication Up key", "ProductUpKey", "ProductPlainLoop"),
         ("multiplication pass", "ProductPass", "ProductPlainLoop")]
for waveform, name in enumerate(("square wave", "flat sawtooth", "steep sawtooth", "triangle")):
    rows.append((f"split Down key, {name}", f"DecompositionDownKey/{waveform}",
                 f"DecompositionPlainLoop/{waveform}"))

def native(floor):
    name, _, arg = floor.partition("/")
    return f"{name}Native/{arg}" if arg else f"{name}Native"

# The floor proper of each plain loop: the same curves with the sines from a table.
table_floors = {"BasicsPlainLoop": "BasicsTableFloor", "SynthesisPlainLoop": "SynthesisTableFloor",
                "ProductPlainLoop": "ProductTableFloor"}
def table(floor):
    name, _, arg = floor.partition("/")
    if name == "SeriesSineFloor":
        return f"SeriesTableFloor/{arg}"
    if name == "DecompositionPlainLoop":
        return f"DecompositionTableFloor/{arg}"
    return table_floors.get(name, "")

def column(key, floor):
    if floor in medians:
        return f" {medians[floor]:14.0f} {medians[key] / medians[floor]:6.2f}"
    return f" {'—':>14} {'—':>6}"

print(f"{'what':36} {'µs':>8} {'plain loop µs':>14} {'ratio':>6} {'-O3 native µs':>14} {'ratio':>6}"
      f" {'table floor µs':>14} {'ratio':>6}")
for what, key, floor in rows:
    if key in medians and floor in medians:
        line = f"{what:36} {medians[key]:8.0f}" + column(key, floor) + column(key, native(floor))
        line += column(key, table(floor))
        print(line)
PY
