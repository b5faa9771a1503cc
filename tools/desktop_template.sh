#!/bin/sh
# Writes po/desktop/fourierlab-desktop.pot, the template of the desktop entry's and the
# AppStream data's texts, from their English in data/: the file is the same for the same
# texts (no date in it), so that it changes only when they do.
# Usage: sh tools/desktop_template.sh [OUTPUT.pot]
set -e
output=${1:-po/desktop/fourierlab-desktop.pot}
scratch=$(mktemp)
trap 'rm -f "$scratch"' EXIT
# Of the desktop entry, the texts a menu shows; Name (the program's name) stays.
xgettext --add-comments --from-code=UTF-8 --package-name=fourierlab --no-wrap \
  --msgid-bugs-address=https://github.com/fourierlab/fourierlab/issues \
  --keyword= --keyword=GenericName --keyword=Comment --keyword=Keywords \
  -o "$scratch" data/org.fourierlab.fourierlab.desktop data/org.fourierlab.fourierlab.metainfo.xml
{
  echo "# The texts of fourierlab's desktop entry and AppStream data, made from their English in"
  echo "# data/ by make po. The build puts the translations of po/desktop/<code>.po into both"
  echo "# files (msgfmt --desktop, msgfmt --xml)."
  sed -e '1,/^#, fuzzy$/{/^#, fuzzy$/!d}' -e '/^"POT-Creation-Date: /d' "$scratch"
} >"$output"
