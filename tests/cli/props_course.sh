#!/usr/bin/env bash
# The proving ground, the course that carries every prop, driven by the autopilot headless with
# three kinds of vehicle: completed, with a quiet console. The props' state lines come out only
# with --verbose.
set -euo pipefail
velquor=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
course=Prefabs/Courses/Proving_Ground

for vehicle in 0 3 12; do
  env -u DISPLAY -u WAYLAND_DISPLAY "$velquor" --headless --play 0:0 --vehicle $vehicle --course $course --bot \
    --data-dir "$dir/v$vehicle" >"$dir/out" 2>"$dir/err" ||
    fail "vehicle $vehicle: exited $?: $(tail -3 "$dir/out") $(tail -5 "$dir/err")"
  grep -Eq "^level 0:0 completed time [0-9.]+ s coins paid [0-9]+ retries 0$" "$dir/out" ||
    fail "vehicle $vehicle: unexpected outcome: $(cat "$dir/out")"
  grep -q "playing the course $course" "$dir/err" || fail "vehicle $vehicle: the course was not said"
  lines=$(wc -l <"$dir/err")
  [ "$lines" -lt 60 ] || fail "vehicle $vehicle: $lines console lines without --verbose: $(sort "$dir/err" | uniq -c | sort -rn | head -5)"
  if grep -Eq '^(At End|At Start|Issue in lerping|Start from End)$' "$dir/err"; then
    fail "vehicle $vehicle: props' debug lines without --verbose"
  fi
done

# With --verbose the props report their state.
env -u DISPLAY -u WAYLAND_DISPLAY "$velquor" --headless --play 0:0 --course $course --seconds 20 --verbose \
  --data-dir "$dir/verbose" >"$dir/out" 2>"$dir/err" || fail "--verbose: exited $?: $(tail -5 "$dir/err")"
for line in "At End" "At Start" "Start from End" "Issue in lerping"; do
  grep -qx "$line" "$dir/err" || fail "--verbose: no \"$line\" line"
done
echo "ok"
