#!/usr/bin/env bash
# A new player's first session, headless, with the first-session autopilot pressing the real
# buttons by name: title, privacy question, main menu, mode 1, level selection, level 1's card,
# Race, garage, Play, the level driven to the finish, Home; on the main menu the daily reward
# (claimed), the store, the settings and the quit dialog (No); then level 2, open, the garage,
# where the cheapest locked car the balance pays for is bought, and level 2 driven with it, Home.
# One line per screen; exit 0 only when all held.
set -euo pipefail
velquor=$1
save=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY "$velquor" --headless --bot --data-dir "$dir/new" >"$dir/out" 2>"$dir/err" ||
  fail "exited $?: $(cat "$dir/out") $(tail -5 "$dir/err")"
expected=(
  'title screen'
  'privacy question: Yes'
  'main menu \(500 coins\): Play'
  'mode selection: RAMP'
  'level selection: level 1'
  'level 1 card: Race'
  'garage: Play'
  'level 0:0 completed time [0-9.]+ s coins paid [1-9][0-9]* retries 0'
  'home: main menu \([0-9]+ coins\): Daily reward'
  'daily reward: day 1 claimed, \+50 coins'
  'daily reward: Close'
  'store \([0-9]+ coins\): Close'
  'settings: Close'
  'quit dialog \(back key\): No'
  'main menu \([0-9]+ coins\): Play'
  'mode selection: RAMP'
  'level selection: level 2 unlocked, [0-9]+ coins'
  'level 2 card: Race'
  'garage: bought Hatchback for 300 coins \([0-9]+ left\)'
  'garage: Play with Hatchback'
  'level 0:1 completed time [0-9.]+ s coins paid [1-9][0-9]* retries 0'
  'home: main menu \([0-9]+ coins\)'
  'first session completed'
)
grep -v '^velquor: ran' "$dir/out" | grep -vE '^(Intialization|Analytics|This is|It is)' >"$dir/lines" || true
i=0
while IFS= read -r line; do
  [ $i -lt ${#expected[@]} ] || fail "an extra line: $line"
  [[ "$line" =~ ^${expected[$i]}$ ]] || fail "line $((i + 1)) is \"$line\", expected /${expected[$i]}/"
  i=$((i + 1))
done <"$dir/lines"
[ $i = ${#expected[@]} ] || fail "only $i of ${#expected[@]} screens passed: $(cat "$dir/out")"

# The balances follow one another: the first level's pay, the daily reward's 50, the car's 300
# and the second level's pay; the save on disk holds the end of it (the scene load after Home
# wrote it), with the consent answered, the car bought and chosen and the daily reward's next day.
paid1=$(sed -nE 's/^level 0:0 completed .* coins paid ([0-9]+) .*/\1/p' "$dir/lines")
paid2=$(sed -nE 's/^level 0:1 completed .* coins paid ([0-9]+) .*/\1/p' "$dir/lines")
home=$(sed -nE 's/^home: main menu \(([0-9]+) coins\): Daily reward$/\1/p' "$dir/lines")
left=$(sed -nE 's/^garage: bought Hatchback for 300 coins \(([0-9]+) left\)$/\1/p' "$dir/lines")
coins=$(sed -nE 's/^home: main menu \(([0-9]+) coins\)$/\1/p' "$dir/lines")
[ "$home" = $((500 + paid1)) ] || fail "back home the balance is $home, not 500 + $paid1"
[ "$left" = $((home + 50 - 300)) ] || fail "after the purchase the balance is $left, not $home + 50 - 300"
[ "$coins" = $((left + paid2)) ] || fail "the balance is $coins, not $left + $paid2"
"$save" dump "$dir/new/data" >"$dir/dump"
grep -q '"firstRun": false,' "$dir/dump" || fail "the privacy answer was not kept"
grep -q "\"goldCoins\": $coins," "$dir/dump" || fail "the save does not hold $coins coins"
grep -q '"lastSelectedVehicle": 1,' "$dir/dump" || fail "the car bought is not the one chosen"
grep -q '"dailyRewardDay": 1,' "$dir/dump" || fail "the daily reward's day did not move on"
python3 - "$dir/dump" <<'PY' || fail "the save does not hold the car bought"
import json, sys
owned = json.load(open(sys.argv[1]))["unlockedVehicles"]
sys.exit(0 if owned[:3] == [True, True, False] else 1)
PY
python3 "$(dirname "$0")/playable_save.py" "$dir/dump" || fail "not a save a player could have made"

# A returning player has no privacy question: the session starts at the main menu.
env -u DISPLAY -u WAYLAND_DISPLAY "$velquor" --headless --bot --data-dir "$dir/new" >"$dir/out2" 2>"$dir/err2" ||
  fail "second session exited $?: $(cat "$dir/out2")"
grep -qx 'privacy question: Yes' "$dir/out2" && fail "a returning player was asked the privacy question"
grep -qx 'first session completed' "$dir/out2" || fail "second session: $(cat "$dir/out2")"
# The day's reward is taken; the next cheapest car is bought.
grep -qx 'daily reward: not due yet' "$dir/out2" || fail "second session: the daily reward paid twice in a day"
grep -qE '^garage: bought Coupe for 600 coins' "$dir/out2" || fail "second session: $(grep garage "$dir/out2")"
# A way that does not hold stops the session with the reason and exit 1: here the level card has
# lost its Race button.
cp -r "$(dirname "$0")/../../assets" "$dir/assets"
python3 - "$dir/assets/UI/LevelDetail.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
def rename(n):
    if n.get("name") == "Race":
        n["name"] = "Racing"
    for c in n.get("children", []):
        rename(c)
rename(doc["root"])
json.dump(doc, open(sys.argv[1], "w"))
PY
set +e
env -u DISPLAY -u WAYLAND_DISPLAY "$velquor" --headless --bot --assets "$dir/assets" --data-dir "$dir/broken" >"$dir/out3" 2>"$dir/err3"
code=$?
set -e
[ "$code" = 1 ] || fail "a session without Race exited $code, not 1"
grep -qx 'first session unfinished after 300 s of game time: waiting for the button "Race" on LevelDetail' "$dir/out3" ||
  fail "a session without Race: $(tail -3 "$dir/out3")"
echo "ok"
