#!/bin/sh
# The Debian source package and the binary packages dpkg-buildpackage builds from it, in
# BUILD (default build-source): the upstream tarball fourierlab_VERSION.orig.tar.gz of the
# source as it stands (without debian/ and build folders; its files dated as
# debian/changelog, so it is the same bytes each time), unpacked into
# BUILD/fourierlab-VERSION with debian/ beside it, then `dpkg-buildpackage -us -uc`.
# DEB_BUILD_OPTIONS (nostrip, noopt, parallel=N ...) is passed on.
# Usage: tools/source_package.sh [BUILD] [JOBS].
set -eu

source=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-source}
jobs=${2:-4}
case "$build" in /*) ;; *) build="$source/$build" ;; esac

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
upstream=${version%-*}
date=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)
tree="$build/fourierlab-$upstream"

rm -rf "$build"
mkdir -p "$build"
# The files of the source: those git knows (changed ones as they are now), or, outside a
# git checkout, everything but the build folders.
(
  cd "$source"
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . -path './build*' -prune -o -name node_modules -prune -o -type f -print0 | sed -z 's|^\./||'
  fi | tr '\0' '\n' | grep -v '^debian/' | while IFS= read -r file; do [ -f "$file" ] && printf '%s\n' "$file"; done |
    LC_ALL=C sort >"$build/files"
  tar --transform "s|^|fourierlab-$upstream/|" --sort=name --mtime="@$date" --owner=0 --group=0 --numeric-owner \
    --mode='u+rw,go=rX' -T "$build/files" -cf - | gzip -9 -n >"$build/fourierlab_$upstream.orig.tar.gz"
)
rm "$build/files"
tar -xzf "$build/fourierlab_$upstream.orig.tar.gz" -C "$build"
cp -R "$source/debian" "$tree/debian"

cd "$tree"
dpkg-buildpackage -us -uc -j"$jobs"
ls "$build"/*.dsc "$build"/*.deb "$build"/*.changes
