#!/bin/sh
# Checks what tools/source_package.sh built in BUILD (default build-source): the source
# package and its binary packages pass lintian, pedantic and with its notes; the version
# cannot clash with a Debian upload; the program was compiled with dpkg-buildflags' flags
# alone (CMake's build type None, so noopt and the hardening flags hold), its debugging
# symbols are in fourierlab-dbgsym and the program is stripped; and the package holds the
# same files as the one of `make deb` (DEB_BUILD, default build-deb), made from the same
# install rules and the same debian/ files.
# Usage: tests/source_package_test.sh [BUILD] [DEB_BUILD].
set -eu

source=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-source}
deb_build=${2:-build-deb}
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
upstream=${version%-*}
arch=$(dpkg --print-architecture)
changes="$build/fourierlab_${version}_$arch.changes"
package="$build/fourierlab_${version}_$arch.deb"
dbgsym="$build/fourierlab-dbgsym_${version}_$arch.deb"
if [ ! -f "$changes" ]; then
  echo "source package test: no $changes (make source-package)" >&2
  exit 1
fi

status=0
fail() {
  echo "source package test: $*" >&2
  status=1
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/fourierlab-source-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

lintian_output=$(lintian -I --pedantic --fail-on error,warning,info,pedantic "$changes" 2>/dev/null) ||
  fail "lintian: $lintian_output"
echo "$lintian_output" | grep -q '^[EWIPX]: ' && fail "lintian: $lintian_output"

# A Debian revision below any Debian upload's, with the project's name in it.
case "$version" in
  "$upstream"-0fourierlab[0-9]*) ;;
  *) fail "the version $version could clash with a Debian upload (use $upstream-0fourierlabN)" ;;
esac
for file in "$build/fourierlab_$version.dsc" "$build/fourierlab_$upstream.orig.tar.gz" \
            "$build/fourierlab_$version.debian.tar.xz" "$package" "$dbgsym"; do
  [ -s "$file" ] || fail "dpkg-buildpackage made no $(basename "$file")"
done
grep -q '^Build-Depends: .*debhelper-compat' "$build/fourierlab_$version.dsc" ||
  fail "the .dsc has no Build-Depends on debhelper-compat"

# The flags: dpkg-buildflags' alone, one optimisation level, no -g or -O of CMake's.
obj=$(ls -d "$build/fourierlab-$upstream"/obj-* | head -n 1)
grep -q '^CMAKE_BUILD_TYPE:[A-Z]*=None$' "$obj/CMakeCache.txt" || fail "CMake's build type is not None"
flags=$(cd "$build/fourierlab-$upstream" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
python3 - "$obj/compile_commands.json" "$flags" <<'PY' || status=1
import json, shlex, sys
commands, flags = json.load(open(sys.argv[1])), shlex.split(sys.argv[2])
for entry in commands:
    words = shlex.split(entry["command"])
    levels = [w for w in words if w.startswith("-O")]
    missing = [f for f in flags if f not in words]
    if missing or len(levels) != 1:
        print(f"source package test: {entry['file']} is compiled with {levels}, without {missing}", file=sys.stderr)
        sys.exit(1)
PY

# Stripped program, its symbols in the dbgsym package under its build id.
dpkg-deb -x "$package" "$scratch/package"
dpkg-deb -x "$dbgsym" "$scratch/dbgsym"
! readelf -S "$scratch/package/usr/bin/fourierlab" | grep -q '\.debug_info' || fail "the program is not stripped"
id=$(readelf -n "$scratch/package/usr/bin/fourierlab" | sed -n 's/.*Build ID: //p')
debug="$scratch/dbgsym/usr/lib/debug/.build-id/$(echo "$id" | cut -c1-2)/$(echo "$id" | cut -c3-).debug"
[ -n "$id" ] && readelf -S "$debug" 2>/dev/null | grep -q '\.debug_info' ||
  fail "fourierlab-dbgsym has no debugging symbols of the program (build id $id)"

# The same files as the quick package of `make deb` (debhelper only compresses the
# changelog and adds the top folder).
quick=$(ls -t "$deb_build"/fourierlab_*.deb 2>/dev/null | head -n 1)
if [ -n "$quick" ]; then
  dpkg-deb -c "$quick" | awk '{print $6}' | sort >"$scratch/quick"
  dpkg-deb -c "$package" | awk '{print $6}' | grep -vx './' | sort >"$scratch/debhelper"
  difference=$(diff "$scratch/quick" "$scratch/debhelper") || fail "make deb and dpkg-buildpackage install other files: $difference"
fi

[ "$status" = 0 ] && echo "source package test: $(basename "$changes") and its packages pass lintian --pedantic"
exit "$status"
