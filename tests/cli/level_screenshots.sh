#!/usr/bin/env bash
# Offscreen shots of a level: the countdown over the start line, and driving with the HUD; and of
# the proving ground, the course with every prop, along its length.
set -euo pipefail
velquor=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

proving=Prefabs/Courses/Proving_Ground
for shot in countdown:5.2: driving:12: props-start:5.2:$proving props-slider:10.5:$proving \
  props-hazards:15.5:$proving props-bridge:21:$proving props-finish:25:$proving; do
  name=${shot%%:*}
  rest=${shot#*:}
  at=${rest%%:*}
  course=()
  if [ -n "${rest#*:}" ]; then course=(--course "${rest#*:}"); fi
  env -u DISPLAY -u WAYLAND_DISPLAY "$velquor" --headless --play 0:0 "${course[@]}" --bot --data-dir "$dir/d" \
    --screenshot "$dir/$name.png" --at "$at" --size 640x360 >"$dir/out" 2>"$dir/err" ||
    fail "$name: exited $?: $(tail -3 "$dir/err")"
  [ -s "$dir/$name.png" ] || fail "$name: no screenshot written"
  [ "$(head -c 8 "$dir/$name.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$name: not a PNG file"
  # A blank or single-colour frame compresses to almost nothing; a drawn level does not.
  size=$(stat -c %s "$dir/$name.png")
  [ "$size" -gt 20000 ] || fail "$name: the frame looks blank ($size bytes)"
  if [ -n "${VELQUOR_SHOTS:-}" ]; then cp "$dir/$name.png" "$VELQUOR_SHOTS/"; fi
done
echo "ok"
