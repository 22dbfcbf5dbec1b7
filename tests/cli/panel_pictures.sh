#!/usr/bin/env bash
# The panel-picture command reaches every state of its table and writes one PNG per state.
set -euo pipefail
panels=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

states=$("$panels" --list)
[ -n "$states" ] || fail "--list names no state"
env -u DISPLAY -u WAYLAND_DISPLAY "$panels" --out "$dir/shots" --sizes 480x270 >"$dir/out" 2>"$dir/err" ||
  fail "exited $?: $(grep velquor-panels "$dir/err" | tail -5)"
for name in $states; do
  png="$dir/shots/$name-480x270.png"
  [ -s "$png" ] || fail "$name: no picture written"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$name: not a PNG file"
  # A blank frame compresses to almost nothing; a drawn scene or panel does not.
  size=$(stat -c %s "$png")
  [ "$size" -gt 8000 ] || fail "$name: the picture looks blank ($size bytes)"
done
[ "$(ls "$dir/shots" | wc -l)" -eq "$(echo "$states" | wc -l)" ] || fail "pictures other than one per state"
# A state it does not know is refused.
if "$panels" --only no-such-panel >/dev/null 2>&1; then fail "an unknown state was accepted"; fi
echo "ok"
