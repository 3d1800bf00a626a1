#!/usr/bin/env bash
# A run that the program does not survive: R starts a run at the default
# period of 1 s, and about 5 s later the program is killed outright. Started
# again in the same folder, it offers the measurement back; Return takes the
# default answer Yes, F3 saves it under a typed name. The saved file must
# hold every point of the run but at most the newest, one period apart from
# 0 s, and no journal may be left once it is saved.
# Usage: journal_recovery.sh PROGRAM CHECKER
set -euo pipefail
program="$1"
checker="$2"

source "$(dirname "$0")/e2e_common.sh" "$@"
own_instrument journal

key() {
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers "$@"
}
expect_title() {
  for _ in $(seq 1 50); do
    [ "$(xdotool getwindowname "$window")" = "$1" ] && return 0
    sleep 0.1
  done
  fail "title is not $1"
}

start_program "$program"
key r
sleep 5.3
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=""
journal="$(ls tarnivex-*.journal 2>/dev/null | head -n 1)"
[ -n "$journal" ] || fail "no run journal after the crash: $(ls -A)"

start_program "$program"
# The question comes once the window is there; Yes is its default button.
sleep 1.5
xdotool key Return
sleep 0.5
ls tarnivex-*.journal >/dev/null 2>&1 || fail "the journal went before the measurement was saved"
key F3
file_dialog "Save As" "recovered"
wait_file recovered.els
sleep 0.3
left="$(ls -A | tr '\n' ' ')"
[ "$left" = "recovered.els tarnivex-sim.conf " ] || fail "files left: $left"
python3 "$checker" recovered.els 5.3 || fail "the recovered measurement"
expect_title "Tarnivex - [recovered.els]"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "run journal recovered after a kill: ok"
