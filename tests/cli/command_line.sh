#!/usr/bin/env bash
# The command line: options out of range or of the wrong kind are refused with the usage text
# and exit 2 before anything runs; folders that cannot be used are reported by name with the
# system's reason and exit 1; --seconds counts whole frames however long the run.
set -euo pipefail
velquor=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Each row: the arguments (one word each, separated by |), then a piece of the message.
long_name=$(printf 'n%.0s' {1..300})
refused=(
  "--seconds|nan|--seconds needs a number of seconds from 0 to 1000000"
  "--seconds|inf|--seconds needs a number of seconds"
  "--seconds|-inf|--seconds needs a number of seconds"
  "--seconds|Infinity|--seconds needs a number of seconds"
  "--seconds|NaN|--seconds needs a number of seconds"
  "--seconds|1e400|--seconds needs a number of seconds"
  "--seconds|-1|--seconds needs a number of seconds"
  "--seconds|1e7|--seconds needs a number of seconds"
  "--seconds|5s|--seconds needs a number of seconds"
  "--seconds||--seconds needs a number of seconds"
  "--at|nan|--at needs a number of seconds from 0 to 3600"
  "--at|inf|--at needs a number of seconds"
  "--at|-nan|--at needs a number of seconds"
  "--at|1e9|--at needs a number of seconds"
  "--at|-0.5|--at needs a number of seconds"
  "--frames|-3|--frames needs a number of zero or more"
  "--frames|60000001|--frames must be 60000000 or fewer"
  "--frames|99999999999999999999|--frames needs a number"
  "--data-dir||--data-dir needs a folder, not an empty name"
  "--seconds|1|--frames|1|give --seconds or --frames, not both"
  "--size|10x10|--size must be between"
  "--play|0|--play needs MODE:LEVEL"
  "--safe-area|120,0,0|--safe-area needs LEFT,TOP,RIGHT,BOTTOM"
  "--safe-area|120,0,0,40,5|--safe-area needs LEFT,TOP,RIGHT,BOTTOM"
  "--safe-area|-1,0,0,0|--safe-area needs LEFT,TOP,RIGHT,BOTTOM"
  "--safe-area|1,,2,3|--safe-area needs LEFT,TOP,RIGHT,BOTTOM"
  "--safe-area|1.5,0,0,0|--safe-area needs LEFT,TOP,RIGHT,BOTTOM"
  "--safe-area|640,0,640,0|--safe-area must leave part of the 1280x720 screen safe"
  "--size|100x100|--safe-area|0,60,0,40|--safe-area must leave part of the 100x100 screen safe"
  "--frobnicate|unknown option"
  "--seconds|--seconds needs a value"
)
for row in "${refused[@]}"; do
  IFS='|' read -r -a words <<<"$row"
  expected=${words[-1]}
  unset 'words[-1]'
  # A run that starts after all would keep its data under HOME, and may not end by itself.
  set +e
  HOME="$dir/home" VELQUOR_DATA_DIR="" XDG_DATA_HOME="" timeout 20 "$velquor" --headless "${words[@]}" \
    >"$dir/out" 2>"$dir/err"
  code=$?
  set -e
  [ "$code" = 2 ] || fail "${words[*]}: exited $code, not 2: $(head -3 "$dir/err")"
  grep -qF -- "$expected" "$dir/err" || fail "${words[*]}: the message lacks \"$expected\": $(head -3 "$dir/err")"
  grep -q '^usage: velquor' "$dir/err" || fail "${words[*]}: no usage text"
  [ ! -e "$dir/home" ] || fail "${words[*]}: a refused run touched the home folder"
done

# The edges of the ranges are taken.
"$velquor" --headless --data-dir "$dir/d" --seconds 0 >"$dir/out" 2>"$dir/err" || fail "--seconds 0 exited $?"
grep -q '^velquor: ran 0 frames' "$dir/out" || fail "--seconds 0: $(cat "$dir/out")"
"$velquor" --headless --data-dir "$dir/d" --screenshot "$dir/at.png" --at 0.5 --size 64x64 >"$dir/out" 2>"$dir/err" ||
  fail "--at 0.5 exited $?: $(tail -3 "$dir/err")"
grep -q '^velquor: ran 30 frames' "$dir/out" || fail "--at 0.5: $(cat "$dir/out")"

# A simulated notch is taken: a run goes on with it, and a picture is drawn with it.
"$velquor" --headless --data-dir "$dir/d" --safe-area 120,0,0,40 --frames 2 >"$dir/out" 2>"$dir/err" ||
  fail "--safe-area 120,0,0,40 exited $?: $(tail -3 "$dir/err")"
"$velquor" --headless --data-dir "$dir/d" --size 240x108 --safe-area 12,0,0,4 --screenshot "$dir/notch.png" --at 1 \
  >"$dir/out" 2>"$dir/err" || fail "--safe-area with a screenshot exited $?: $(tail -3 "$dir/err")"
[ -s "$dir/notch.png" ] || fail "--safe-area: no picture"

# Adding up 1/60 s a frame drifts: over 1500 s of game time the sum says a frame late.
"$velquor" --headless --data-dir "$dir/d" --seconds 1500 >"$dir/out" 2>"$dir/err" || fail "--seconds 1500 exited $?"
grep -q '^velquor: ran 90000 frames (1500.00 s of game time)' "$dir/out" || fail "--seconds 1500: $(cat "$dir/out")"

# Folders that cannot be used: the message names the folder and says why; nothing aborts. Each
# row: the options it is tried with, the folder, the reason. (A missing data folder is made.)
ln -s loop "$dir/loop"
printf 'x' >"$dir/file"
folders=(
  "--assets --data-dir|$dir/loop/x|Too many levels of symbolic links"
  "--assets --data-dir|$dir/$long_name|File name too long"
  "--assets --data-dir|$dir/file/x|Not a directory"
  "--assets|$dir/missing|it does not exist"
  "--assets|$dir/file|it is not a folder"
)
for row in "${folders[@]}"; do
  IFS='|' read -r options folder why <<<"$row"
  for option in $options; do
    other=(--data-dir "$dir/d")
    [ "$option" = --data-dir ] && other=()
    set +e
    "$velquor" --headless --frames 1 "${other[@]}" "$option" "$folder" >"$dir/out" 2>"$dir/err"
    code=$?
    set -e
    name="$option ${folder#"$dir"/}"
    [ "$code" = 1 ] || fail "${name:0:60}: exited $code, not 1: $(head -c 300 "$dir/err")"
    grep -q '^velquor: cannot use the ' "$dir/err" || fail "${name:0:60}: not the usual message: $(head -c 300 "$dir/err")"
    grep -qF -- "$why" "$dir/err" || fail "${name:0:60}: the reason \"$why\" is missing: $(head -c 300 "$dir/err")"
  done
done
echo "ok"
