#!/usr/bin/env bash
# --play of a level, or --vehicle of a vehicle, that the save has locked plays a trial: the run
# goes as any other and says so, and the save afterwards holds the progress it had before (no
# locked level completed, no locked vehicle selected).
set -euo pipefail
velquor=$1
save=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
playable() { python3 "$(dirname "$0")/playable_save.py" "$1" || fail "$2: not a save a player could have made"; }
progress() { # the members a trial leaves alone, as one line
  python3 -c 'import json, sys; r = json.load(open(sys.argv[1]))
keys = ["goldCoins", "totalStar", "lastSelectedGameMode", "lastSelectedLevel_Mode1", "lastSelectedLevel_Mode2",
        "unlockedLevels_Mode1", "completedLevels_Mode1", "times_Mode1", "unlockedLevels_Mode2",
        "completedLevels_Mode2", "times_Mode2", "mode2Unlocked", "lastSelectedVehicle", "unlockedVehicles"]
print(json.dumps([r[k] for k in keys]))' "$1"
}
run() { # data folder, then the options; the autopilot drives to the end of the level
  local data=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY "$velquor" --headless --bot --data-dir "$data" "$@" >"$dir/out" 2>"$dir/err" ||
    fail "$*: exited $?: $(tail -3 "$dir/out") $(tail -3 "$dir/err")"
  "$save" dump "$data/data" >"$dir/dump"
}

# A fresh save: level 0:1 and vehicle 3 are locked. The trial is played to the end and paid on
# screen, and the save is the fresh one still.
"$velquor" --headless --data-dir "$dir/fresh" --frames 1 >/dev/null 2>&1
"$save" dump "$dir/fresh/data" >"$dir/fresh.json"
run "$dir/a" --play 0:1 --vehicle 3
grep -q '^level 0:1 completed time .* coins paid [1-9]' "$dir/out" || fail "the trial was not driven: $(cat "$dir/out")"
grep -qF 'level 0:1 and vehicle 3 are locked in this save: playing a trial' "$dir/err" || fail "the trial was not announced"
playable "$dir/dump" "after a trial of 0:1 with vehicle 3"
[ "$(progress "$dir/dump")" = "$(progress "$dir/fresh.json")" ] || fail "the trial left progress in the save"

# Progress of a normal run stays, and a trial after it adds nothing and takes nothing away; a
# vehicle trial on an open level is a trial as well.
run "$dir/b" --play 0:0
playable "$dir/dump" "after level 0:0"
python3 -c 'import json, sys; assert json.load(open(sys.argv[1]))["completedLevels_Mode1"][0]' "$dir/dump" ||
  fail "the completion of 0:0 was not kept"
cp "$dir/dump" "$dir/after-0-0.json"
for trial in "--play 0:5" "--play 0:1 --vehicle 12" "--play 1:3"; do
  # shellcheck disable=SC2086 # the options are words
  run "$dir/b" $trial
  grep -q 'is locked in this save: playing a trial' "$dir/err" || fail "$trial: the trial was not announced"
  playable "$dir/dump" "after a trial $trial"
  [ "$(progress "$dir/dump")" = "$(progress "$dir/after-0-0.json")" ] || fail "$trial: the save's progress changed"
done
echo ok
