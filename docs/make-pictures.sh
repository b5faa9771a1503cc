#!/bin/sh
# Renders every screen of fourierlab with the headless runner into PNG pictures, the ones
# the README shows. Usage: docs/make-pictures.sh [FOURIERLAB [FOLDER]]
# (defaults: build/fourierlab and docs/pictures). Every picture comes from a key script,
# so the same program always makes the same pictures.
set -eu

program=${1:-build/fourierlab}
folder=${2:-docs/pictures}

if [ ! -x "$program" ]; then
  echo "make-pictures: no program at $program (build it first, or name it)" >&2
  exit 2
fi
mkdir -p "$folder"

# picture NAME KEYS: the screen after the keys, one key a second; english NAME KEYS the
# same in English.
picture() {
  "$program" --headless --keys "$2" --out "$folder/$1.png"
}
english() {
  "$program" --headless --lang en --keys "$2" --out "$folder/$1.png"
}

# Types each argument and ends it with RETURN, as the input dialogues read numbers.
typed() {
  for value in "$@"; do
    printf 'text:%s Return ' "$value"
  done
}

picture menu ""
picture basics "g"
picture square "1"
picture sawtooth-flat "2"
picture sawtooth-steep "3"
picture triangle "4"
# Own synthesis: orders 1, 2 and 3 with their phases and amplitudes, then an empty order.
picture own-synthesis "5 $(typed 1 0 80 2 90 30 3 0 27) Return"
# Multiplication: the 2nd and the 3rd harmonic, both at phase 0 and amplitude 50.
picture multiplication "6 $(typed 2 0 50 3 0 50)"
picture decomposition "7 a"
# The drawing screen: a hand-drawn stroke over the half-wave rectified sine.
picture drawing "8 e drag:300,300,420,420"
# The square wave with its ideal curve (Alt+I).
picture square-ideal-curve "1 Alt+I"
picture colour-selection "f"
picture program-notes "F1"
picture printing-notes "F2"
picture exit-confirmation "Return"

# The menu in each colour scheme.
picture scheme-full-colour "f Return"
picture scheme-white-colour "f c"
picture scheme-black-colour "f f"
picture scheme-white-mono "f s"
picture scheme-black-mono "f w"

# The program in English: the menu and the square wave; the menus in French and Spanish.
english english-menu ""
english english-square "1"
"$program" --headless --lang fr --keys "" --out "$folder/french-menu.png"
"$program" --headless --lang es --keys "" --out "$folder/spanish-menu.png"

# The wave puzzle from seed 42: its level page, and level 3 after a first check.
puzzle() {
  "$program" --headless --seed 42 --lang "$2" --keys "$3" --out "$folder/$1.png"
}
puzzle wave-puzzle-levels de "9"
puzzle wave-puzzle de "9 3 Right Right Up Up Up Right*4 Up Up Return"
puzzle english-wave-puzzle en "9 3 Right Right Up Up Up Right*4 Up Up Return"

# Three steps of the worksheet in docs/worksheets.md.
steps=$(mktemp -d "${TMPDIR:-/tmp}/fourierlab-worksheet.XXXXXX")
trap 'rm -rf "$steps"' EXIT
sh "$(dirname "$0")/worksheet-square-wave.sh" "$program" "$steps" > /dev/null
cp "$steps/01-fundamental.png" "$folder/worksheet-01.png"
cp "$steps/03-up-to-5th.png" "$folder/worksheet-03.png"
cp "$steps/09-up-to-17th.png" "$folder/worksheet-09.png"
