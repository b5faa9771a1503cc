#!/bin/sh
# Two builds of the Debian package are the same bytes: the package of `make deb` in BUILD
# (default build-deb) against one built by `make deb` from a copy of the source in another,
# deeper folder. The files and archives carry the time of debian/changelog.
# Usage: tests/reproducible_test.sh [BUILD] [JOBS].
set -eu

source=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-deb}
jobs=${2:-4}
case "$build" in /*) ;; *) build="$source/$build" ;; esac
first=$(ls -t "$build"/fourierlab_*.deb 2>/dev/null | head -n 1)
if [ -z "$first" ]; then
  echo "reproducible: no fourierlab_*.deb in $build (make deb)" >&2
  exit 1
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/fourierlab-reproducible.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/another/folder/fourierlab-copy"
mkdir -p "$copy"
# The source as it stands, without build folders: the files git knows (changed ones too),
# or, outside a git checkout, everything but the build folders.
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source" && git ls-files -z --cached --others --exclude-standard | xargs -0 sh -c \
    'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh | tar --null -T - -cf -) | tar -xf - -C "$copy"
else
  (cd "$source" && tar --exclude='./build*' --exclude=node_modules -cf - .) | tar -xf - -C "$copy"
fi

make -C "$copy" --no-print-directory deb JOBS="$jobs" >"$scratch/build.log" 2>&1 ||
  { tail -n 30 "$scratch/build.log" >&2; echo "reproducible: make deb failed in the copy" >&2; exit 1; }
second=$(ls "$copy"/build-deb/fourierlab_*.deb)
[ "$(basename "$first")" = "$(basename "$second")" ] ||
  { echo "reproducible: $(basename "$first") and $(basename "$second") are named apart" >&2; exit 1; }

if ! cmp -s "$first" "$second"; then
  echo "reproducible: $first and $second differ:" >&2
  for package in "$first" "$second"; do
    unpacked="$scratch/unpacked-$(basename "$(dirname "$(dirname "$package")")")"
    mkdir -p "$unpacked/data" "$unpacked/control"
    dpkg-deb -x "$package" "$unpacked/data"
    dpkg-deb -e "$package" "$unpacked/control"
    dpkg-deb -c "$package" >"$unpacked/listing"
  done
  diff -r "$scratch"/unpacked-* >&2 || true
  diff "$scratch"/unpacked-*/listing >&2 || true
  exit 1
fi
echo "reproducible: two builds from two folders give the same $(basename "$first")"
