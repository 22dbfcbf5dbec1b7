#!/usr/bin/env bash
# The autopilot drives each test level headless from the game scene's load to the finish, and
# --play leaves the consent question of a first launch for the next normal start.
set -euo pipefail
velquor=$1
save=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Each test level, with vehicles of three kinds (a sedan, a tall one, a sports car).
for run in 0:0:0 0:0:3 0:0:12 0:1:0 0:1:3 0:1:12 1:0:0 1:0:3 1:0:12; do
  level=${run%:*}
  vehicle=${run##*:}
  env -u DISPLAY -u WAYLAND_DISPLAY "$velquor" --headless --play "$level" --vehicle $vehicle --bot --data-dir "$dir/v$vehicle" \
    >"$dir/out" 2>"$dir/err" || fail "$level vehicle $vehicle: exited $?: $(tail -3 "$dir/out") $(tail -5 "$dir/err")"
  grep -Eq "^level $level completed time [0-9.]+ s coins paid [0-9]+ retries [0-9]+$" "$dir/out" ||
    fail "$level vehicle $vehicle: unexpected outcome: $(cat "$dir/out")"
  dump=$("$save" dump "$dir/v$vehicle/data")
  echo "$dump" | grep -q "\"lastSelectedVehicle\": $vehicle," || fail "vehicle $vehicle was not stored"
  echo "$dump" | grep -q '"firstRun": true,' || fail "the consent question was answered by --play"
done

# A level or vehicle the catalogue lacks is refused.
if "$velquor" --headless --play 0:20 --bot --data-dir "$dir/bad" >/dev/null 2>&1; then fail "level 0:20 was accepted"; fi
if "$velquor" --headless --play 0:0 --vehicle 28 --data-dir "$dir/bad" >/dev/null 2>&1; then fail "vehicle 28 was accepted"; fi
if "$velquor" --vehicle 2 --data-dir "$dir/bad" >/dev/null 2>&1; then fail "--vehicle without --play was accepted"; fi
echo "ok"
