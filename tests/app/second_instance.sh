#!/bin/sh
# second_instance.sh HEROCITY DATA_FOLDER: while one game plays on a data folder, a second one on
# the same folder must name the first one's process and exit with status 1.
herocity=$1
data=$2
rm -rf "$data"
"$herocity" --headless --data-dir "$data" &
first=$!
trap 'kill $first 2>/dev/null' EXIT
tries=0
until [ -s "$data/herocity.lock" ]; do
  tries=$((tries + 1))
  if [ $tries -gt 200 ]; then echo "the first game never took the data folder"; exit 1; fi
  sleep 0.05
done
output=$("$herocity" --headless --data-dir "$data" --frames 1 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 1 ]; then echo "exit code $status, expected 1"; exit 1; fi
case $output in
  *"in use by process $first"*) ;;
  *) echo "the output does not name process $first"; exit 1 ;;
esac
