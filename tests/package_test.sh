#!/bin/sh
# Unpacks the Debian package of `make deb` into a scratch root, without touching the
# machine, checks that every file is in its place and runs the unpacked program headless
# once. Usage: tests/package_test.sh [BUILD] (default build).
set -eu

build=${1:-build}
source=$(cd "$(dirname "$0")/.." && pwd)
package=$(ls -t "$build"/fourierlab_*.deb 2>/dev/null | head -n 1)
if [ -z "$package" ]; then
  echo "package test: no fourierlab_*.deb in $build (make deb)" >&2
  exit 1
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/fourierlab-package.XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"

status=0
for file in usr/bin/fourierlab \
            usr/lib/fourierlab/fourierlab-desktop.so \
            usr/share/applications/fourierlab.desktop \
            usr/share/metainfo/org.fourierlab.Fourierlab.metainfo.xml \
            usr/share/man/man1/fourierlab.1.gz \
            usr/share/icons/hicolor/48x48/apps/fourierlab.png \
            usr/share/icons/hicolor/128x128/apps/fourierlab.png \
            usr/share/icons/hicolor/256x256/apps/fourierlab.png \
            usr/share/doc/fourierlab/copyright; do
  if [ ! -s "$root/$file" ]; then
    echo "package test: $file is missing from $package" >&2
    status=1
  fi
done

program="$root/usr/bin/fourierlab"
version=$("$program" --version)
case "$version" in
  "fourierlab $(dpkg-deb -f "$package" Version)") ;;
  *) echo "package test: --version says '$version'" >&2; status=1 ;;
esac

# The unpacked program draws the square wave screen exactly as the README shows it.
"$program" --headless --keys "1" --out "$root/square.png"
if ! cmp -s "$root/square.png" "$source/docs/pictures/square.png"; then
  echo "package test: the unpacked program draws another square wave screen than docs/pictures/square.png" >&2
  status=1
fi

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$root/usr/share/applications/fourierlab.desktop" || status=1
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net --explain "$root/usr/share/metainfo/org.fourierlab.Fourierlab.metainfo.xml" > /dev/null || status=1
fi

[ "$status" = 0 ] && echo "package test: $(basename "$package") unpacks and runs"
exit "$status"
