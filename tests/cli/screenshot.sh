#!/usr/bin/env bash
# A headless run draws the frame at a given game time offscreen into a PNG file: no display is
# needed. At 4 s of a first launch the privacy question is open over the title screen.
set -euo pipefail
velquor=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY "$velquor" --headless --data-dir "$dir/d" --screenshot "$dir/shot.png" --at 4 \
  --size 640x360 >"$dir/out" 2>"$dir/err" || fail "exited $?: $(cat "$dir/err")"
[ -s "$dir/shot.png" ] || fail "no screenshot written"
# The PNG signature, then the IHDR chunk with the width and the height.
[ "$(head -c 8 "$dir/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "not a PNG file"
[ "$(od -An -tu1 -j16 -N8 "$dir/shot.png" | tr -s ' ' | sed 's/^ //')" = "0 0 2 128 0 0 1 104" ] || fail "not 640x360"
grep -q "ran 240 frames (4.00 s of game time)" "$dir/out" || fail "unexpected summary: $(cat "$dir/out")"
[ -s "$dir/d/data" ] || fail "the run did not save"

# Options that cannot work are refused.
if "$velquor" --screenshot "$dir/x.png" 2>/dev/null; then fail "--screenshot without --headless was accepted"; fi
if "$velquor" --headless --size 10 --screenshot "$dir/x.png" 2>/dev/null; then fail "a bad --size was accepted"; fi
[ ! -e "$dir/x.png" ] || fail "a refused run wrote a file"
echo "ok"
