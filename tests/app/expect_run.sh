#!/bin/sh
# expect_run.sh CODE TEXT COMMAND...: passes when COMMAND exits with CODE and prints TEXT
# (on stdout or stderr).
code=$1
text=$2
shift 2
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne "$code" ]; then
  echo "exit code $status, expected $code"
  exit 1
fi
case $output in
  *"$text"*) ;;
  *) echo "the output lacks: $text"; exit 1 ;;
esac
