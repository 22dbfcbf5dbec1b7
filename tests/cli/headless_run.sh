#!/usr/bin/env bash
# A headless run on an empty data folder writes the save; a second run reads it back; the
# save tool dumps and checks it.
set -euo pipefail
velquor=$1
velquor_save=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$velquor" --headless --data-dir "$dir/d" --seconds 5 >"$dir/out1" 2>"$dir/err1" || fail "first run exited $?"
[ -s "$dir/d/data" ] || fail "no save file after the first run"
grep -q "ran 300 frames" "$dir/out1" || fail "unexpected summary: $(cat "$dir/out1")"

"$velquor_save" check "$dir/d/data" >/dev/null || fail "the written save does not check"
"$velquor_save" dump "$dir/d/data" >"$dir/dump1"
grep -q '"goldCoins": 500' "$dir/dump1" || fail "dump lacks the starting coins"
grep -q '"firstRun": true' "$dir/dump1" || fail "dump lacks firstRun"
grep -q '"kind": "Local"' "$dir/dump1" || fail "dump lacks the date-time kind"

# A returning player: the data folder also comes from the environment.
VELQUOR_DATA_DIR="$dir/d" "$velquor" --headless --frames 30 >"$dir/out2" 2>"$dir/err2" || fail "second run exited $?"
if grep -q "using the default record" "$dir/err2"; then fail "the second run did not load the save"; fi
"$velquor_save" dump "$dir/d/data" >"$dir/dump2"
diff <(grep -v '"ticks"' "$dir/dump1") <(grep -v '"ticks"' "$dir/dump2") >/dev/null || fail "the save changed across a plain second run"

# Bad input is reported, not crashed on.
printf 'not a save' >"$dir/bad"
if "$velquor_save" check "$dir/bad" 2>"$dir/err3"; then fail "a foreign file passed the check"; fi
grep -q "bad" "$dir/err3" || fail "the error does not name the file"
set +e
"$velquor_save" dump "$dir/missing" 2>/dev/null; [ $? -eq 1 ] || fail "a missing file must exit 1"
"$velquor" --frames -3 2>/dev/null; [ $? -eq 2 ] || fail "a bad option must exit 2"
set -e

# A save made by a broken run is replaced, never half-written: corrupt it and run again.
printf 'garbage' >"$dir/d/data"
"$velquor" --headless --data-dir "$dir/d" --frames 10 >/dev/null 2>"$dir/err4" || fail "run over a bad save exited $?"
# (It is set aside and the game goes on from the backup of the save before.)
grep -q "^save file .*/d/data cannot be read" "$dir/err4" || fail "a bad save was not reported: $(cat "$dir/err4")"
"$velquor_save" check "$dir/d/data" >/dev/null || fail "quitting did not write a whole save over the bad one"

# Under a file-size limit smaller than a save (ulimit -f counts KiB) the write fails and is
# reported; the game is not killed by SIGXFSZ, and no half save is left behind.
set +e
(ulimit -f 1 && exec "$velquor" --headless --data-dir "$dir/small" --frames 10 >"$dir/out5" 2>"$dir/err5")
code=$?
set -e
[ "$code" -lt 128 ] || fail "killed by signal $((code - 128)) under a file-size limit"
grep -q "the game could not be saved: .*File too large" "$dir/err5" || fail "the failed save was not reported: $(cat "$dir/err5")"
[ ! -e "$dir/small/data" ] || fail "a save was written past the limit"
leftovers=$(find "$dir/small" -name '*.tmp*')
[ -z "$leftovers" ] || fail "a temporary save was left behind: $leftovers"
echo "ok"
