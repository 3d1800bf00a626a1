#!/usr/bin/env bash
# A run that the program does not survive: R starts a run at the default
# period of 1 s, and once its journal holds 5 points the program is killed
# outright. Started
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
wait_until 15 has_points 5 || fail "no 5 points in the run journal: $(journal_points)"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=""
journal="$(ls tarnivex-*.journal 2>/dev/null | head -n 1)"
[ -n "$journal" ] || fail "no run journal after the crash: $(ls -A)"
# The points the journal kept: the checker takes the time of the kill, half
# a period after the last of them.
killed="$(journal_points).5"

start_program "$program"
# The question comes once the window is there, a box of the same title;
# Yes is its default button.
question_box() {
  xdotool search --onlyvisible --name '^Tarnivex$' 2>/dev/null | grep -vx "$window" | head -n 1
}
has_question() { [ -n "$(question_box)" ]; }
wait_until 10 has_question || fail "no question about the journal"
box="$(question_box)"
xdotool windowfocus --sync "$box"
xdotool key Return
no_question() { [ -z "$(question_box)" ]; }
wait_until 10 no_question || fail "the question stayed open"
ls tarnivex-*.journal >/dev/null 2>&1 || fail "the journal went before the measurement was saved"
key F3
file_dialog "Save As" "recovered"
wait_file recovered.els
no_journal() { ! ls tarnivex-*.journal >/dev/null 2>&1; }
wait_until 5 no_journal || fail "the journal stayed after the save"
left="$(ls -A | tr '\n' ' ')"
[ "$left" = "recovered.els tarnivex-sim.conf " ] || fail "files left: $left"
python3 "$checker" recovered.els "$killed" || fail "the recovered measurement"
expect_title "Tarnivex - [recovered.els]"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "run journal recovered after a kill: ok"
