#!/usr/bin/env bash
# The file commands as a person uses them, on the real program with the
# simulated instrument: a run of a few seconds, a name typed into the
# description, F3 and a name in a folder typed into the Save as dialog (the
# data file is checked byte by byte); New empties the plot; F2 opens the file
# again from the folder the dialog remembered (title and curve checked); Save
# as with the text filter writes the table there (checked against the data
# file); File, Exit ends without a question.
# Usage: file_commands.sh PROGRAM CHECKER
set -euo pipefail
program="$1"
checker="$2"

source "$(dirname "$0")/e2e_common.sh" "$@"
own_instrument files

# Shoots the main window until the curve is as expected (present or
# absent), for up to 10 s: the repaint after a command may still be on its
# way. The last shot is checked once more, to say what it shows.
shot_until_curve() {
  for _ in $(seq 1 50); do
    import -window "$main" "$work/$1.ppm"
    python3 "$checker" curve "$work/$1.ppm" "$2" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  python3 "$checker" curve "$work/$1.ppm" "$2"
}

start_program "$program"
main="$window"

# A run of a few points (period 1 s), then Stop.
key r
run_date="$(date +%Y.%m.%d)"
wait_until 10 has_points 4 || fail "no 4 points in the run journal: $(journal_points)"
key s

# A name for the description: the third line of the dialog.
key d
dialog="$(window_named '^Measurement description$')" || fail "no description dialog"
xdotool windowfocus --sync "$dialog"
xdotool key Tab Tab
xdotool type --delay 20 "Cell A"
xdotool key Return
wait_gone '^Measurement description$' || fail "the description dialog stayed open"

# F3 on the untitled measurement asks for a name; the data filter adds .els.
# The file goes into a folder of its own, and the next dialogs start there.
mkdir data
key F3
file_dialog "Save As" "data/run1"
expect_title "Tarnivex - [run1.els]"
wait_file data/run1.els
points="$(python3 "$checker" data data/run1.els "Cell A" "$run_date")" || fail "data file: $points"
echo "saved $points points in $(stat -c %s data/run1.els) bytes"

# File, New: nothing to ask, the plot is empty and the title plain.
menu f n
expect_title "Tarnivex"
shot_until_curve new absent || fail "curve after New"

# F2: the data file again.
key F2
file_dialog "Open" "run1.els"
expect_title "Tarnivex - [run1.els]"
shot_until_curve opened present || fail "no curve after Open"

# File, Save as with the text filter.
menu f v
file_dialog "Save As" "table.txt" text
wait_file data/table.txt
python3 "$checker" table data/table.txt data/run1.els || fail "text table"
expect_title "Tarnivex - [run1.els]"

# File, Exit: the loaded measurement is saved, so no question.
menu f x
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program is still running after File, Exit"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit code $status"
left="$(ls -A . data | tr '\n' ' ')"
[ "$left" = ".: data tarnivex-sim.conf  data: run1.els table.txt " ] || fail "files left: $left"
echo "run, save as, new, open, text export and exit: ok"
