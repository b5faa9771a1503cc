#!/bin/sh
# Instructions a headless run of each topic screen costs, counted by callgrind: the same
# figure for the same program and script whatever else the machine does, so two builds
# can be compared on a busy machine.
#   bench/instruction_counts.sh PROGRAM [OTHER_PROGRAM]
#
# The main menu looks at its keys only every few tenths of a second, so every script
# waits a second after the key that opens its screen. Each run also writes its last
# picture, and the script refuses a figure whose picture is still the menu's: a run that
# never reached its screen would measure the menu.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [OTHER_PROGRAM]" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "$0: valgrind is needed" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$1" --headless --keys "wait:1" --out "$out/menu.png"

count() {
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$1" --headless --keys "$2" --key-gap 0.5 \
    --out "$out/last.png" 2>"$out/log" || { cat "$out/log" >&2; exit 1; }
  if cmp -s "$out/menu.png" "$out/last.png"; then
    echo "$0: '$2' ended on the main menu; it measures nothing" >&2
    exit 1
  fi
  sed -n 's/.*Collected : *//p' "$out/log"
}

printf '%-16s %14s' screen "$(basename "$1")"
[ $# -ge 2 ] && printf ' %14s %7s' "$(basename "$2")" ratio
printf '\n'
while IFS='|' read -r name keys; do
  a=$(count "$1" "$keys")
  printf '%-16s %14s' "$name" "$a"
  if [ $# -ge 2 ]; then
    b=$(count "$2" "$keys")
    printf ' %14s %7s' "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", b / a }')"
  fi
  printf '\n'
done <<'SCRIPTS'
basics|g wait:1 Up*20 Right*3 Down*20
square|1 wait:1 Up*20 Right Down*20
flat sawtooth|2 wait:1 Up*20 Right Down*20
triangle|4 wait:1 Up*20 Right Down*20
own synthesis|5 wait:1 text:1 Return Return text:50 Return text:3 Return Return text:30 Return Return wait:1 Up*20 Right Down*20
multiplication|6 wait:1 text:2 Return Return text:50 Return text:3 Return Return text:50 Return wait:1 Up*40 Right Down*40
decomposition|7 wait:1 a wait:1 Down*20 Up*10
SCRIPTS
