#!/bin/sh
# replay_matches.sh HEROCITY SOURCE_SCRIPT WORK: plays SOURCE_SCRIPT with --record, replays the
# recording on a fresh data folder with the same seed and compares the two final dumps. An idle
# run of the same number of frames must end elsewhere, so that equal dumps show the input was
# replayed rather than that nothing happened.
set -u
herocity=$1
source=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$1"; exit 1; }

"$herocity" --headless --seed 11 --data-dir "$work/recorded" --script "$source" --record "$work/run.json" ||
  fail "the recorded run failed"
grep -q '"key"' "$work/run.json" || fail "the recording holds no key steps"
"$herocity" --headless --seed 11 --data-dir "$work/replayed" --script "$work/run.json" || fail "the replay failed"
if ! cmp -s "$work/recorded/run.final.json" "$work/replayed/run.final.json"; then
  diff "$work/recorded/run.final.json" "$work/replayed/run.final.json" | head -20
  fail "the replay ended in another state than the recorded run"
fi

frames=$(grep -o '"frames": *[0-9]*' "$work/run.json" | grep -o '[0-9]*$' | awk '{ n += $1 } END { print n }')
scene=$(grep -o '"scene": *"[^"]*"' "$work/run.json" | head -1)
printf '{%s, "steps": [{"frames": %s}, {"dump": "run.final.json"}]}\n' "$scene" "$frames" > "$work/idle.json"
"$herocity" --headless --seed 11 --data-dir "$work/idle" --script "$work/idle.json" || fail "the idle run failed"
cmp -s "$work/recorded/run.final.json" "$work/idle/run.final.json" && fail "an idle run ends in the same state"
echo "the replay of $frames frames ended in the recorded state"
