#!/usr/bin/env bash
# The autopilot drives each test level headless from the game scene's load to the finish and
# leaves the level-complete panel, paid (by Home on a mode's last level, which has no Next);
# --play leaves the consent question of a first launch for the next normal start. A run that
# cannot finish ends after a bounded game time, saying what the autopilot was waiting for.
set -euo pipefail
velquor=$1
save=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Each test level, with vehicles of three kinds (a sedan, a tall one, a sports car), and the
# last level of each mode.
for run in 0:0:0 0:0:3 0:0:12 0:1:0 0:1:3 0:1:12 1:0:0 1:0:3 1:0:12 0:19:0 1:9:0; do
  level=${run%:*}
  vehicle=${run##*:}
  env -u DISPLAY -u WAYLAND_DISPLAY "$velquor" --headless --play "$level" --vehicle $vehicle --bot --data-dir "$dir/v$vehicle" \
    >"$dir/out" 2>"$dir/err" || fail "$level vehicle $vehicle: exited $?: $(tail -3 "$dir/out") $(tail -5 "$dir/err")"
  grep -Eq "^level $level completed time [0-9.]+ s coins paid [1-9][0-9]* retries [0-9]+$" "$dir/out" ||
    fail "$level vehicle $vehicle: unexpected outcome: $(cat "$dir/out")"
  # Read from a file: `echo "$dump" | grep -q` can die of SIGPIPE under pipefail when grep
  # stops reading at the first match.
  "$save" dump "$dir/v$vehicle/data" >"$dir/dump"
  # Vehicles 3 and 12 and the last levels are locked in these saves: those runs are trials.
  python3 "$(dirname "$0")/playable_save.py" "$dir/dump" || fail "$level vehicle $vehicle: not a save a player could have made"
  grep -q '"firstRun": true,' "$dir/dump" || fail "the consent question was answered by --play"
done

# Content the autopilot cannot get through: it gives up after 300 s of game time, says why and
# exits 1. Each row: how UI/HUD is broken, then the reason.
broken=(
  '{broken|the game scene never loaded'
  '{"kind": "prefab", "root": {"name": "HUD", "components": [{"type": "RectTransform"}]}}|the HUD never appeared'
)
cp -r "$(dirname "$0")/../../assets" "$dir/assets"
for row in "${broken[@]}"; do
  printf '%s' "${row%|*}" >"$dir/assets/UI/HUD.json"
  set +e
  timeout 60 "$velquor" --headless --play 0:0 --bot --assets "$dir/assets" --data-dir "$dir/broken" >"$dir/out" 2>"$dir/err"
  code=$?
  set -e
  [ "$code" = 1 ] || fail "HUD ${row%|*}: exited $code, not 1"
  grep -qxF "level 0:0 unfinished after 300 s of game time: ${row##*|}" "$dir/out" ||
    fail "HUD ${row%|*}: unexpected outcome: $(cat "$dir/out")"
  grep -q '^velquor: ran 18000 frames' "$dir/out" || fail "HUD ${row%|*}: not stopped at 300 s: $(cat "$dir/out")"
done

# Stopped before the level ends: the same line, at the time asked for.
set +e
"$velquor" --headless --play 0:0 --bot --seconds 2 --data-dir "$dir/short" >"$dir/out" 2>"$dir/err"
code=$?
set -e
[ "$code" = 1 ] || fail "a bot run stopped at 2 s exited $code, not 1"
grep -qx 'level 0:0 unfinished after 2 s of game time: .*' "$dir/out" || fail "stopped at 2 s: $(cat "$dir/out")"

# A level or vehicle the catalogue lacks is refused.
if "$velquor" --headless --play 0:20 --bot --data-dir "$dir/bad" >/dev/null 2>&1; then fail "level 0:20 was accepted"; fi
if "$velquor" --headless --play 0:0 --vehicle 28 --data-dir "$dir/bad" >/dev/null 2>&1; then fail "vehicle 28 was accepted"; fi
if "$velquor" --vehicle 2 --data-dir "$dir/bad" >/dev/null 2>&1; then fail "--vehicle without --play was accepted"; fi
echo "ok"
