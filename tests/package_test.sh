#!/bin/sh
# Unpacks the Debian package of `make deb` into a scratch root, without touching the
# machine, checks that every file is in its place, runs the unpacked program headless and
# in a window on SDL's dummy driver, and checks the package with lintian, the manual page
# with mandoc, the desktop entry with desktop-file-validate and the AppStream metadata with
# appstreamcli: each must pass without an error, a warning or a note.
# Usage: tests/package_test.sh [BUILD] (default build-deb).
set -eu

build=${1:-build-deb}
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
fail() {
  echo "package test: $*" >&2
  status=1
}

id=org.fourierlab.fourierlab
doc=usr/share/doc/fourierlab
module=$(cd "$root" && ls usr/lib/*/fourierlab/fourierlab-desktop.so usr/lib/fourierlab/fourierlab-desktop.so 2>/dev/null | head -n 1)
[ -n "$module" ] || fail "the window module fourierlab-desktop.so is missing from $package"
for file in usr/bin/fourierlab \
            usr/share/applications/$id.desktop \
            usr/share/metainfo/$id.metainfo.xml \
            usr/share/man/man1/fourierlab.1.gz \
            usr/share/icons/hicolor/16x16/apps/fourierlab.png \
            usr/share/icons/hicolor/24x24/apps/fourierlab.png \
            usr/share/icons/hicolor/32x32/apps/fourierlab.png \
            usr/share/icons/hicolor/48x48/apps/fourierlab.png \
            usr/share/icons/hicolor/128x128/apps/fourierlab.png \
            usr/share/icons/hicolor/256x256/apps/fourierlab.png \
            usr/share/icons/hicolor/scalable/apps/fourierlab.svg \
            $doc/copyright \
            $doc/changelog.Debian.gz \
            $doc/README.md \
            $doc/docs/worksheets.md \
            $doc/docs/worksheet-square-wave.sh; do
  [ -s "$root/$file" ] || fail "$file is missing from $package"
done

# Every picture and page the installed README and worksheets page link to is installed.
for page in README.md docs/worksheets.md; do
  [ -f "$root/$doc/$page" ] || continue
  folder=$(dirname "$root/$doc/$page")
  for link in $(grep -o '](\([^)#:]*\))\|src="[^"]*"' "$root/$doc/$page" | sed 's/^](//; s/)$//; s/^src="//; s/"$//' | sort -u); do
    [ -e "$folder/$link" ] || fail "$doc/$page links to $link, which the package does not install"
  done
done

# Depends comes from dpkg-shlibdeps: versioned, with the libraries the program links (it
# writes its pictures itself, with zlib's checksums).
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libsdl2-2.0-0 zlib1g; do
  echo "$depends" | grep -q "$library (>= " || fail "Depends has no versioned $library: $depends"
done

program="$root/usr/bin/fourierlab"
version=$("$program" --version | head -n 1)
upstream=$(dpkg-deb -f "$package" Version | sed 's/-[^-]*$//')
[ "$version" = "fourierlab $upstream" ] || fail "--version says '$version'"

# The unpacked program draws the square wave screen exactly as the README shows it.
"$program" --headless --keys "1" --out "$root/square.png"
cmp -s "$root/square.png" "$source/docs/pictures/square.png" ||
  fail "the unpacked program draws another square wave screen than docs/pictures/square.png"
# It finds its window module where the package puts it.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$program" --mute --keys "Return Esc" --key-gap 0 ||
  fail "the unpacked program opens no window on SDL's dummy driver"

# Hardening and no compiler notes in the programs.
for binary in usr/bin/fourierlab $module; do
  [ -f "$root/$binary" ] || continue
  ! readelf -S "$root/$binary" | grep -q '\.comment' || fail "$binary has a .comment section"
  readelf -d "$root/$binary" | grep -q 'BIND_NOW' || fail "$binary is not linked with -z now"
  readelf -l "$root/$binary" | grep -q 'GNU_RELRO' || fail "$binary is not linked with -z relro"
done

# lintian, pedantic and with its notes: nothing but what debian/fourierlab.lintian-overrides
# explains.
lintian_output=$(lintian -I --pedantic --fail-on error,warning,info,pedantic "$package" 2>/dev/null) ||
  fail "lintian: $lintian_output"
echo "$lintian_output" | grep -q '^[EWIPX]: ' && fail "lintian: $lintian_output"

# One source for the metadata: the package's fields are those of debian/control and
# debian/changelog, and the AppStream release and the manual page carry the changelog's date.
for field in Maintainer Homepage Section Priority; do
  expected=$(sed -n "s/^$field: //p" "$source/debian/control")
  [ "$(dpkg-deb -f "$package" "$field")" = "$expected" ] ||
    fail "the package's $field is '$(dpkg-deb -f "$package" "$field")', debian/control says '$expected'"
done
[ "$(dpkg-deb -f "$package" Version)" = "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)" ] ||
  fail "the package's version is not the one of debian/changelog"
description=$(awk '/^Description: /{sub(/^Description: /, ""); print; more=1; next} more && /^ /{print; next} {more=0}' \
  "$source/debian/control")
[ "$(dpkg-deb -f "$package" Description)" = "$description" ] ||
  fail "the package's description is not the one of debian/control: $(dpkg-deb -f "$package" Description)"
released=$(date -u -d "@$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)" +%Y-%m-%d)
grep -q "<release version=\"$upstream\" date=\"$released\"/>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream metadata has no release $upstream of $released, the date of debian/changelog"
zcat "$root/usr/share/man/man1/fourierlab.1.gz" | head -n 1 | grep -q "^\.TH FOURIERLAB 1 $released \"fourierlab $upstream\"" ||
  fail "the manual page is not dated $released for fourierlab $upstream"
homepage=$(dpkg-deb -f "$package" Homepage)
grep -q "<url type=\"homepage\">$homepage</url>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream metadata names another home page than $homepage"
# The screenshots are the README's pictures, at their size, and the controls those that work.
for picture in $(grep -o '/docs/pictures/[^<]*\.png' "$root/usr/share/metainfo/$id.metainfo.xml"); do
  [ -f "$root/$doc$picture" ] || fail "the AppStream screenshot $picture is no picture of the README"
done
grep -q '<screenshot type="default">' "$root/usr/share/metainfo/$id.metainfo.xml" || fail "no default screenshot"
for control in keyboard pointing touch; do
  grep -q "<control>$control</control>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the AppStream metadata does not say that $control works"
done

# The manual page: mandoc finds nothing, and no line is wider than 80 columns.
man_page="$root/usr/share/man/man1/fourierlab.1.gz"
man_lint=$(zcat "$man_page" | mandoc -Tlint -W all 2>&1) || fail "mandoc -Tlint: $man_lint"
[ -z "$man_lint" ] || fail "mandoc -Tlint: $man_lint"
wide=$(zcat "$man_page" | mandoc -Tascii -O width=80 | col -bx | awk 'length > 80')
[ -z "$wide" ] || fail "the manual page has lines wider than 80 columns: $wide"
zcat "$man_page" | grep -q '^\.SH EXIT STATUS' || fail "the manual page has no EXIT STATUS section"
for section in ENVIRONMENT "EXIT STATUS" OPTIONS; do
  [ "$(zcat "$man_page" | grep -c "^\.SH $section\$")" = 1 ] || fail "the manual page has not one $section section"
done
# Its SEE ALSO names only what the package installs.
for named in $(zcat "$man_page" | sed -n '/^\.SH SEE ALSO/,/^\.SH /p' | grep -o '/usr/[^ ]*'); do
  [ -e "$root$named" ] || fail "the manual page's SEE ALSO names $named, which the package does not install"
done

# The desktop entry and the AppStream metadata: one id, no hint, no note.
desktop_output=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1) ||
  fail "desktop-file-validate: $desktop_output"
[ -z "$desktop_output" ] || fail "desktop-file-validate: $desktop_output"
appstream_output=$(appstreamcli validate --pedantic --no-net --no-color "$root/usr/share/metainfo/$id.metainfo.xml" 2>&1) ||
  fail "appstreamcli: $appstream_output"
echo "$appstream_output" | grep -q '^[EWIP]: ' && fail "appstreamcli: $appstream_output"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream metadata launches another desktop entry than $id.desktop"
# Both carry the translations of every language of po/desktop.
for po in "$source"/po/desktop/*.po; do
  code=$(basename "$po" .po)
  grep -q "^Comment\[$code\]=" "$root/usr/share/applications/$id.desktop" ||
    fail "the desktop entry has no Comment[$code] (msgfmt --desktop with po/desktop/$code.po)"
  grep -q "<summary xml:lang=\"$code\">" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the AppStream metadata has no summary in $code (msgfmt --xml with po/desktop/$code.po)"
done

[ "$status" = 0 ] && echo "package test: $(basename "$package") unpacks, runs and passes lintian, mandoc, desktop-file-validate and appstreamcli"
exit "$status"
