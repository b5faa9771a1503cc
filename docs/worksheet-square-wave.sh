#!/bin/sh
# A worksheet lesson: the square wave built up harmonic by harmonic, as nine pictures in
# the white monochrome scheme for printing. Usage:
#   docs/worksheet-square-wave.sh [FOURIERLAB [FOLDER [LANGUAGE]]]
# (defaults: build/fourierlab, worksheet-square-wave and de; en makes the English
# pictures). See docs/worksheets.md.
set -eu

program=${1:-build/fourierlab}
folder=${2:-worksheet-square-wave}
language=${3:-de}

if [ ! -x "$program" ]; then
  echo "worksheet-square-wave: no program at $program (build it first, or name it)" >&2
  exit 2
fi
mkdir -p "$folder"

# f s: white background, monochrome. 1: the square wave, every odd harmonic at 1/n. The
# menus read the keyboard a few times a second, so their keys get a second each.
keys="f wait:1 s wait:1 1 wait:1"

# Right moves to the next odd harmonic; Down lowers it by 0.5 (orders 3 to 9) or 0.2
# (orders 11 to 17). These counts bring each one as close to 0 as the steps allow.
keys="$keys Right Down*66 Right Down*40 Right Down*28 Right Down*22"
keys="$keys Right Down*45 Right Down*38 Right Down*33 Right Down*29"

# Back to the 3rd harmonic: the first picture shows the fundamental alone.
keys="$keys Left*7 shot:$folder/01-fundamental.png"

# Raise the harmonics again one by one, a picture after each.
keys="$keys Up*66 shot:$folder/02-up-to-3rd.png"
keys="$keys Right Up*40 shot:$folder/03-up-to-5th.png"
keys="$keys Right Up*28 shot:$folder/04-up-to-7th.png"
keys="$keys Right Up*22 shot:$folder/05-up-to-9th.png"
keys="$keys Right Up*45 shot:$folder/06-up-to-11th.png"
keys="$keys Right Up*38 shot:$folder/07-up-to-13th.png"
keys="$keys Right Up*33 shot:$folder/08-up-to-15th.png"
keys="$keys Right Up*29 shot:$folder/09-up-to-17th.png"

# Time passes only while the program waits, so a short key gap costs nothing but keeps
# the run short.
"$program" --headless --lang "$language" --key-gap 0.05 --keys "$keys"
echo "worksheet-square-wave: nine pictures in $folder"
