# Sourced by the scripts that run the desktop window on an X server of its own (Xvfb,
# 1280 x 1024). The script sets `script` to its name for messages first, and may define
# `cleanup` for what else it leaves behind.
#
#   need_tools TOOL...            stop unless every tool is there
#   need_program PROGRAM          stop unless the program is there
#   start_xvfb [XVFB_OPTION...]   start the server on a free display, set `display`; the
#                                 server and the program in `app` end with the script
#   wait_for_first_picture TRACE  wait up to 5 s for the program to log its first picture

need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null ||
      { echo "$script: $tool is missing (apt-get install $(echo "$tool" | tr 'A-Z' 'a-z'))" >&2; exit 2; }
  done
}

need_program() {
  [ -x "$1" ] || { echo "$script: no program at $1" >&2; exit 2; }
}

app=
xvfb=
display_number=
finish() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  [ -n "$display_number" ] && rm -f "$display_number"
  if command -v cleanup >/dev/null; then cleanup; fi
}
trap finish EXIT INT TERM

# Xvfb chooses a free display itself and writes its number.
start_xvfb() {
  display_number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "$@" 3>"$display_number" >/dev/null 2>&1 &
  xvfb=$!
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    [ -s "$display_number" ] && break
    sleep 0.5
  done
  [ -s "$display_number" ] || { echo "$script: Xvfb did not start" >&2; exit 1; }
  display=:$(head -n 1 "$display_number")
}

wait_for_first_picture() {
  waited=0
  until grep -q '^# first picture' "$1" 2>/dev/null || [ "$waited" -ge 50 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
}
