#!/usr/bin/env bash
# After the autopilot finishes a level and presses Next, the save written when the next scene
# has loaded holds the completion, the best time, the unlock, the stars and the coins paid.
set -euo pipefail
velquor=$1
save=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for mode in 0 1; do
  data="$dir/m$mode"
  env -u DISPLAY -u WAYLAND_DISPLAY "$velquor" --headless --play "$mode:0" --bot --data-dir "$data" >"$dir/out" 2>"$dir/err" ||
    fail "mode $mode: exited $?: $(tail -3 "$dir/err")"
  "$save" dump "$data/data" >"$dir/dump.json"
  python3 - "$dir/dump.json" "$dir/out" "$mode" <<'PY' || fail "mode $mode: the save does not hold the run"
import json, re, sys
record = json.load(open(sys.argv[1]))
line = open(sys.argv[2]).read()
mode = int(sys.argv[3])
m = re.search(r"completed time ([0-9.]+) s coins paid ([0-9]+)", line)
assert m, line
seconds, paid = float(m.group(1)), int(m.group(2))
suffix = "_Mode1" if mode == 0 else "_Mode2"
assert paid > 0, "no coins were paid"
assert record["goldCoins"] == 500 + paid, (record["goldCoins"], paid)
assert record["completedLevels" + suffix][0] is True
assert abs(record["times" + suffix][0] - seconds) < 0.01, (record["times" + suffix][0], seconds)
assert record["unlockedLevels" + suffix][1] is True
assert record["unlockedLevels" + suffix][2] is False
assert record["totalStar"] == record["levelsStars" + suffix][0]
assert record["lastSelectedLevel" + suffix] == 1, "Next moves to the following level"
PY
done
echo ok
