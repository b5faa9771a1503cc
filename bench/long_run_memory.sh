#!/bin/sh
# Peak memory (maximum resident set size, from /usr/bin/time -v) of the two longest runs the
# headless runner can be given: Alt+H pressed 3000 times (each press two seconds of sound)
# and a one-hour wait, both with the WAV written. The WAV is written as the run goes, so
# both stay within 16 MB however long the run; so do the longest scripts (below).
#
#   bench/long_run_memory.sh [path/to/fourierlab]
set -eu

program=${1:-build/fourierlab}
[ -x /usr/bin/time ] || { echo "long_run_memory.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }
[ -x "$program" ] || { echo "long_run_memory.sh: no program at $program" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT INT TERM

peak() {
  /usr/bin/time -v "$program" --headless "$@" 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ { rss = $2 } /Elapsed/ { t = $2 } END { printf "%.1f MB, %s wall clock", rss / 1024, t }'
}
echo "--keys \"1 Alt+H*3000\" --wav:  $(peak --keys '1 Alt+H*3000' --wav "$out/alt-h.wav"), WAV $(du -m "$out/alt-h.wav" | cut -f1) MB"
rm -f "$out/alt-h.wav"
echo "--keys wait:3600 --wav:        $(peak --keys 'wait:3600' --wav "$out/hour.wav"), WAV $(du -m "$out/hour.wav" | cut -f1) MB"
rm -f "$out/hour.wav"
echo "--keys \"1 Alt+H*3000\" (no WAV): $(peak --keys '1 Alt+H*3000')"

# The longest scripts the command line accepts: a million presses, repeated or each its
# own token, and key files of 4 MB of waits and of drags. The timeline keeps them in a few
# bytes a press and the pointer queues at most 64 actions, so each stays within 16 MB too.
python3 - "$out" <<'PY'
import random, sys
out = sys.argv[1]
open(out + "/distinct.keys", "w").write(" ".join(["a", "b"] * 500000) + "\n")
open(out + "/waits.keys", "w").write("wait:0 " * (4 * 1024 * 1024 // 7 - 10) + "\n")
r = random.Random(1)
drags, size = [], 0
while size < 4 * 1024 * 1024 - 40:
    token = "drag:%d,%d,%d,%d" % (r.randint(0, 639), r.randint(0, 479), r.randint(0, 639), r.randint(0, 479))
    drags.append(token)
    size += len(token) + 1
open(out + "/drags.keys", "w").write(" ".join(drags[:-1]) + "\n")
PY
echo "--keys x*1000000:              $(peak --key-gap 0 --keys 'x*1000000' --out /dev/null)"
for name in distinct waits drags; do
  echo "--keys-file $name.keys ($(du -k "$out/$name.keys" | cut -f1) KB): $(peak --key-gap 0 --keys-file "$out/$name.keys" --out /dev/null)"
done
