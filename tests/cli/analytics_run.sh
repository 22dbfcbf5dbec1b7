#!/usr/bin/env bash
# A headless first launch with the privacy question left unanswered keeps no analytics events,
# while the ads services start as configured: the ads settings file appears with its desktop
# defaults, the provider starts, and the remote switch reports "AdsOn" once. (Answering the
# question and the events that follow are checked over the same start-up scene in the
# AnalyticsEvents tests, which can press the panel's buttons.)
set -euo pipefail
velquor=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$dir/d"
printf '{"AdsOn": true}\n' >"$dir/d/remote-config.json"
"$velquor" --headless --data-dir "$dir/d" --seconds 10 >"$dir/out" 2>"$dir/err" || fail "the run exited $?"

events="$dir/d/analytics.jsonl"
if [ -s "$events" ]; then fail "events were kept before the player consented: $(cat "$events")"; fi

[ -s "$dir/d/ads.json" ] || fail "no ads settings file in the data folder"
grep -q '"interstitials": false' "$dir/d/ads.json" || fail "interstitials should be off by default: $(cat "$dir/d/ads.json")"
grep -q '"rewarded": true' "$dir/d/ads.json" || fail "rewarded breaks should be on by default"

[ "$(grep -c '^Intialization sucessfull$' "$dir/err")" = 1 ] || fail "the ads provider did not start once: $(cat "$dir/err")"
# Online the file's true is read; offline the client never starts and the switch reads false.
switch_lines=$(grep -c -x -e 'Yes it is true ' -e 'It is false' "$dir/err" || true)
[ "$switch_lines" = 1 ] || fail "the remote switch reported $switch_lines times"

# A broken settings file is reported and the run goes on with the defaults.
printf '{broken' >"$dir/d/ads.json"
"$velquor" --headless --data-dir "$dir/d" --seconds 2 >/dev/null 2>"$dir/err2" || fail "the run over a broken ads file exited $?"
grep -q 'ads.json is not a JSON object; using the defaults' "$dir/err2" || fail "the broken ads file was not reported"
if [ -s "$events" ]; then fail "events were kept on the second unanswered launch"; fi

# Remote settings with several problems: each is told once, on its own line, though the file
# is read twice (at start-up and by the fetch), and an "AdsOn" that is not true or false reads
# as off. Offline (as the first run showed) the file is never read.
online=$(grep -c -x 'Yes it is true ' "$dir/err" || true)
printf '{"AdsOn": "true", "x": [1], "y": null}\n' >"$dir/d/remote-config.json"
"$velquor" --headless --data-dir "$dir/d" --seconds 4 >/dev/null 2>"$dir/err3" || fail "the run over bad remote settings exited $?"
[ "$(grep -c -x 'It is false' "$dir/err3")" = 1 ] || fail "\"AdsOn\": \"true\" (a string) did not read as off: $(cat "$dir/err3")"
if [ "$online" = 1 ]; then
  for problem in '"x" is not a boolean, number or string' '"y" is not a boolean, number or string' '"AdsOn" is not true or false'; do
    [ "$(grep -c -F "$problem" "$dir/err3")" = 1 ] || fail "not told once: $problem: $(cat "$dir/err3")"
  done
else
  if grep -q 'remote config' "$dir/err3"; then fail "offline, the settings file was read: $(cat "$dir/err3")"; fi
fi
echo "ok"
