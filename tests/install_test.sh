#!/bin/sh
# A plain `cmake --install` of BUILD into a scratch folder, under a prefix chosen only at
# install time: every file where GNUInstallDirs puts it (the window module in LIBDIR, the
# build's CMAKE_INSTALL_LIBDIR), none of the Debian package's own files, and the installed
# program finds its window module there. The component "debian" adds those files.
# Usage: tests/install_test.sh BUILD LIBDIR [WITH_WINDOW (1 or 0)].
set -eu

build=$1
libdir=$2
window=${3:-1}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/fourierlab-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=/opt/fourierlab
root="$scratch$prefix"

status=0
fail() {
  echo "install test: $*" >&2
  status=1
}

DESTDIR="$scratch" cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; exit 1; }
id=org.fourierlab.fourierlab
for file in bin/fourierlab share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/man/man1/fourierlab.1.gz share/icons/hicolor/48x48/apps/fourierlab.png \
            share/icons/hicolor/scalable/apps/fourierlab.svg share/doc/fourierlab/README.md; do
  [ -s "$root/$file" ] || fail "no $prefix/$file"
done
[ "$window" = 0 ] || [ -s "$root/$libdir/fourierlab/fourierlab-desktop.so" ] ||
  fail "the window module is not in $prefix/$libdir/fourierlab"
for file in share/lintian share/doc/fourierlab/changelog.Debian.gz share/doc/fourierlab/copyright; do
  [ ! -e "$root/$file" ] || fail "a plain install has the Debian package's $prefix/$file"
done
if [ "$window" = 1 ]; then
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/bin/fourierlab" --mute --keys "Return Esc" --key-gap 0 \
    >"$scratch/run.log" 2>&1 || fail "the installed program opens no window: $(cat "$scratch/run.log")"
fi

DESTDIR="$scratch" cmake --install "$build" --prefix "$prefix" --component debian >/dev/null
for file in share/lintian/overrides/fourierlab share/doc/fourierlab/changelog.Debian.gz share/doc/fourierlab/copyright; do
  [ -s "$root/$file" ] || fail "the component debian has no $prefix/$file"
done

[ "$status" = 0 ] && echo "install test: a plain install into $prefix follows GNUInstallDirs ($libdir) without Debian's files"
exit "$status"
