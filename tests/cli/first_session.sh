#!/usr/bin/env bash
# A new player's first session, headless, with the first-session autopilot pressing the real
# buttons by name: title, privacy question, main menu, mode 1, level selection, level 1's card,
# Race, garage, Play, the level driven to the finish, Home, and back in the level selection with
# level 2 open and the reward on the balance. One line per screen; exit 0 only when all held.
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
  'home: main menu \([0-9]+ coins\): Play'
  'mode selection: RAMP'
  'level selection: level 2 unlocked, [0-9]+ coins'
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

# The balance on the last lines is the first one plus what the level paid, and the save on disk
# holds it (the menu scene's load wrote it), with the consent answered and level 2 open.
paid=$(sed -nE 's/^level 0:0 completed .* coins paid ([0-9]+) .*/\1/p' "$dir/lines")
coins=$(sed -nE 's/^level selection: level 2 unlocked, ([0-9]+) coins$/\1/p' "$dir/lines")
[ "$coins" = $((500 + paid)) ] || fail "the balance is $coins, not 500 + $paid"
"$save" dump "$dir/new/data" >"$dir/dump"
grep -q '"firstRun": false,' "$dir/dump" || fail "the privacy answer was not kept"
grep -q "\"goldCoins\": $coins," "$dir/dump" || fail "the save does not hold $coins coins"
python3 "$(dirname "$0")/playable_save.py" "$dir/dump" || fail "not a save a player could have made"

# A returning player has no privacy question: the session starts at the main menu.
env -u DISPLAY -u WAYLAND_DISPLAY "$velquor" --headless --bot --data-dir "$dir/new" >"$dir/out2" 2>"$dir/err2" ||
  fail "second session exited $?: $(cat "$dir/out2")"
grep -qx 'privacy question: Yes' "$dir/out2" && fail "a returning player was asked the privacy question"
grep -qx 'first session completed' "$dir/out2" || fail "second session: $(cat "$dir/out2")"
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
