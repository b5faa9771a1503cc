#!/bin/sh
# The first run on a fresh machine: the program built as `make run` builds it, with
# googletest and Google Benchmark out of sight as on a machine that has only the build
# packages, then started on a virtual X server, where its window must open with its class
# and icon (read with xprop); closed, it exits with 0. Usage: tests/first_run_test.sh [BUILD] (default build-first-run).
set -eu

source=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-first-run}
case "$build" in /*) ;; *) build="$source/$build" ;; esac

status=0
fail() {
  echo "first run: $*" >&2
  status=1
}

make -C "$source" --no-print-directory program BUILD="$build" \
  CMAKE_ARGS="-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"
[ -x "$build/fourierlab" ] || fail "no program in $build"
[ -f "$build/fourierlab-desktop.so" ] || fail "no window module in $build"
for part in tests/fourierlab_tests bench/fourierlab_bench fuzz/key_fuzz make_icon; do
  [ ! -e "$build/$part" ] || fail "make run built $part too"
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/fourierlab-first-run.XXXXXX")
xvfb=""
program=""
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; } || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A private X server that picks a free display itself.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
[ -s "$scratch/display" ] || { echo "first run: Xvfb did not start" >&2; exit 1; }
display=":$(head -n 1 "$scratch/display")"

# As from a desktop: no SDL driver chosen, no sound card.
env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER DISPLAY="$display" "$build/fourierlab" >"$scratch/output" 2>&1 &
program=$!
window=$(DISPLAY="$display" timeout 20 xdotool search --sync --onlyvisible --name '^fourierlab$' 2>/dev/null | head -n 1) || true
if [ -z "$window" ]; then
  fail "no window opened: $(cat "$scratch/output")"
else
  geometry=$(DISPLAY="$display" xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
  [ "$geometry" = "1280x960" ] || fail "the window opened at $geometry on a 1920 x 1080 screen, not at scale 2"
  # The desktop ties the window to its menu entry by its class, which is the desktop id
  # and the entry's StartupWMClass, and shows the window's own icon: 64 pixels square,
  # white at the corner and the blue of the menu bands inside.
  id=org.fourierlab.fourierlab
  class=$(DISPLAY="$display" xprop -id "$window" WM_CLASS)
  [ "$class" = "WM_CLASS(STRING) = \"$id\", \"$id\"" ] || fail "the window's class is not $id: $class"
  grep -qx "StartupWMClass=$id" "$source/data/$id.desktop" || fail "the desktop entry has no StartupWMClass=$id"
  icon=$(DISPLAY="$display" xprop -id "$window" -notype -f _NET_WM_ICON 32c ' $0 $1 $2 $67\n' _NET_WM_ICON)
  [ "$icon" = "_NET_WM_ICON 64 64 4294967295 4278190250" ] || fail "the window has not its icon: $icon"
fi
# SIGTERM closes the window like its close button (SIGINT is ignored by a job started
# in the background of a script).
kill -TERM "$program"
code=0
wait "$program" || code=$?
program=""
[ "$code" = 0 ] || fail "the program exited with $code after it was closed: $(cat "$scratch/output")"
if grep -v '^fourierlab: ' "$scratch/output" >/dev/null; then
  fail "the program printed lines of others: $(cat "$scratch/output")"
fi

[ "$status" = 0 ] && echo "first run: make run built the program alone without googletest, and its window opened"
exit "$status"
