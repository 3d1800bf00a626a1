#!/usr/bin/env bash
# tarnivex-run on the simulated instrument, started without any display: a
# 3.5 s run at the default 1 s period writes a data file, a text table, a
# CSV and the printed page as a PDF; the window program opens the data file,
# and its Save as writes the same data file and the same table byte for
# byte; --convert turns the data file into the same table, CSV and page
# again, also into a folder "tables/" that it makes. Without XDG_RUNTIME_DIR
# (as under cron) nothing but the runner's own lines reaches standard error.
# A run that holds the instrument
# makes a second one fail with status 1 and the program's message, as does
# the program holding the cell; its
# points are journalled in the start-up folder while it runs, and SIGINT ends
# it with status 0, what it measured written and the journal gone. A missing
# output folder, an output that is a pipe, a device or too long a name, a
# set-up file that is no set-up record, and a settings, calibration,
# instrument or simulator file that is a dangling link, a named pipe or a
# folder give status 1 before anything runs; bad usage gives status 2.
# Usage: headless_run.sh RUNNER PROGRAM CHECKER
set -euo pipefail
runner="$1"
program="$2"
checker="$3"

source "$(dirname "$0")/e2e_common.sh" "$@"
own_instrument headless

held=""
trap '[ -n "$held" ] && kill "$held" 2>/dev/null; cleanup' EXIT

# The runner sees no display at all, and no desktop session (no
# XDG_RUNTIME_DIR, as under cron).
headless() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY -u XDG_RUNTIME_DIR "$runner" "$@"
}

# expect_status STATUS LOG ARGUMENTS...: the runner's exit status, its
# standard error in LOG.
expect_status() {
  local expected="$1" log="$2"
  shift 2
  local status=0
  headless "$@" >"$log" 2>&1 || status=$?
  [ "$status" -eq "$expected" ] || fail "status $status, expected $expected, for $*: $(cat "$log")"
}

# ---- An unattended run and what the window program makes of its files ----
mkdir out
expect_status 0 "$work/run.log" --seconds 3.5 --out out/run.els --text out/run.txt \
  --csv out/run.csv --pdf out/run.pdf --quiet
[ ! -s "$work/run.log" ] || fail "--quiet printed: $(cat "$work/run.log")"
points="$(python3 "$checker" points out/run.els 2 3)" || fail "data file: $points"
python3 "$checker" csv out/run.csv out/run.els modules || fail "CSV"
# The page's text: the title, the data file's name and the description's
# date, then the set-up.
page="$(pdftotext -layout out/run.pdf - | tr -s ' ' | sed 's/^ //')"
date_line="$(sed -n 2p out/run.txt | tr -d '\r')"
for expected in "Tarnivex" "File: run.els" "$date_line" "Potential: 100 mV" \
  "X Axis: 0 .. 100 s" "Y Axis: -1 .. 1 uA"; do
  grep -qxF "$expected" <<<"$page" || fail "the page lacks '$expected': $page"
done

start_program "$program"
main="$window"
key F2
file_dialog "Open" "out/run.els"
expect_title "Tarnivex - [run.els]"
menu f v
file_dialog "Save As" "program"
wait_file out/program.els
cmp out/run.els out/program.els || fail "the program's data file differs from the runner's"
menu f v
file_dialog "Save As" "program.txt" text
wait_file out/program.txt
cmp out/run.txt out/program.txt || fail "the program's text export differs from the runner's"
# P holds the cell: the program has the instrument, and a run is refused.
key p
wait_until 10 cell_claimed || fail "P did not claim the instrument"
expect_status 1 "$work/claimed.log" --seconds 1 --out out/refused.els
grep -qx "tarnivex-run: Modules are used by other program" "$work/claimed.log" ||
  fail "instrument held by the program: $(cat "$work/claimed.log")"
key s
menu f x
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program is still running after File, Exit"
pid=""

# ---- A conversion of the data file into a folder ----
mkdir converted
expect_status 0 "$work/convert.log" --convert out/run.els --text converted --csv converted \
  --pdf converted --quiet
cmp out/run.txt converted/run.txt || fail "the converted table differs"
grep -v '^# [A-Z]* module: ' out/run.csv | cmp - converted/run.csv || fail "the converted CSV differs"
[ "$(pdftotext converted/run.pdf -)" = "$(pdftotext out/run.pdf -)" ] ||
  fail "the converted page's text differs"
# Into a folder named with a trailing "/" that is missing: it is made, and
# the runner names what it wrote and nothing else (no Qt note either).
expect_status 0 "$work/tables.log" --convert out/run.els --csv tables/ --pdf tables/
[ "$(cat "$work/tables.log")" = "tarnivex-run: $PWD/out/run.els -> $PWD/tables/run.csv
tarnivex-run: $PWD/out/run.els -> $PWD/tables/run.pdf" ] ||
  fail "--convert into tables/ printed: $(cat "$work/tables.log")"
[ -s tables/run.csv ] && [ -s tables/run.pdf ] || fail "--convert did not write into tables/"
# Only the last folder is made: a missing parent is a file error.
expect_status 1 "$work/nowhere.log" --convert out/run.els --csv nowhere/tables/ --quiet
grep -qxF "tarnivex-run: Cannot make the folder \"$PWD/nowhere/tables/\" for --csv: No such file or directory" \
  "$work/nowhere.log" || fail "a folder under a missing one: $(cat "$work/nowhere.log")"

# ---- A claimed instrument, and SIGINT during a run ----
env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY "$runner" --seconds 120 --out out/held.els \
  2>"$work/held.log" &
held=$!
wait_until 10 cell_claimed || fail "the runner did not claim the instrument: $(cat "$work/held.log")"
wait_until 10 has_points 2 || fail "no 2 points in the runner's journal: $(journal_points)"
expect_status 1 "$work/claimed.log" --seconds 1 --out out/refused.els
grep -qx "tarnivex-run: Modules are used by other program" "$work/claimed.log" ||
  fail "claimed instrument: $(cat "$work/claimed.log")"
[ -e out/refused.els ] && fail "a refused run wrote its data file"
journals="$(ls tarnivex-*.journal 2>/dev/null || true)"
[ "$(wc -w <<<"$journals")" -eq 1 ] || fail "journals during the run: '$journals' in $(ls -A)"
kill -INT "$held"
status=0
wait "$held" || status=$?
held=""
[ "$status" -eq 0 ] || fail "status $status after SIGINT: $(cat "$work/held.log")"
points="$(python3 "$checker" points out/held.els 1 6)" || fail "data file after SIGINT: $points"
[ -e "$journals" ] && fail "the journal $journals stayed after the points were saved"

# The output folder gone during a run: status 1, and the points stay in the
# journal for the program to offer back.
mkdir gone
env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY "$runner" --seconds 120 --out gone/run.els \
  --quiet 2>"$work/gone.log" &
held=$!
wait_until 10 has_points 2 || fail "no 2 points in the runner's journal: $(journal_points)"
rmdir gone
kill -TERM "$held"
status=0
wait "$held" || status=$?
held=""
[ "$status" -eq 1 ] || fail "status $status with the output folder gone: $(cat "$work/gone.log")"
journals="$(ls tarnivex-*.journal 2>/dev/null || true)"
grep -q "^tarnivex-run: The measurement file \".*/gone/run.els\" could not be written\.$" \
  "$work/gone.log" || fail "the data file not named: $(cat "$work/gone.log")"
grep -q "^tarnivex-run: The run journal \".*/$journals\" holds all [0-9]* points; tarnivex started in its folder offers them back\.$" \
  "$work/gone.log" || fail "no journal named: $(cat "$work/gone.log"); journals '$journals'"
[ -s "$journals" ] || fail "no journal kept: $(ls -A)"
rm "$journals"

# ---- A missing output folder, bad usage ----
expect_status 1 "$work/folder.log" --seconds 1 --out missing/run.els
grep -q "^tarnivex-run: Cannot write the measurement file \".*/missing/run.els\": the folder" \
  "$work/folder.log" || fail "missing folder: $(cat "$work/folder.log")"
# Outputs that are no files to replace, and a data file given as the set-up:
# status 1 at once, before the instrument is claimed (a pipe is not opened).
mkfifo out/pipe.csv
long_name="out/$(printf 'n%.0s' $(seq 252)).els"
for case in "--csv out/pipe.csv|it is a named pipe, not a file" \
  "--text /dev/full|it is a device, not a file" \
  "--out $long_name|its own name has 256 bytes" \
  "--setup out/run.els|Cannot run the set-up file"; do
  option="${case%%|*}"
  expected="${case#*|}"
  status=0
  # shellcheck disable=SC2086
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY "$runner" --seconds 1 \
    --out out/never.els $option >"$work/refused.log" 2>&1 || status=$?
  [ "$status" -eq 1 ] || fail "status $status for $option: $(cat "$work/refused.log")"
  grep -qF "$expected" "$work/refused.log" || fail "$option: $(cat "$work/refused.log")"
  grep -qx "tarnivex-run: Nothing was measured." "$work/refused.log" ||
    fail "$option: $(cat "$work/refused.log")"
done
[ -e out/never.els ] && fail "a refused run wrote its data file"
rm out/pipe.csv
expect_status 2 "$work/usage.log" --seconds 0 --out out/x.els
grep -qx 'tarnivex-run: --seconds needs a number of seconds above 0, not "0"' "$work/usage.log" ||
  fail "bad usage: $(cat "$work/usage.log")"
expect_status 2 "$work/usage.log" --seconds 1

# ---- Start-up files that are there but are no plain file ----
# Each of the four files as a link to a share that is not mounted, a named
# pipe and a folder: named with what it is, nothing measured, status 1.
for file in tarnivex.ini kivo.cal tarnivex-instrument.conf tarnivex-sim.conf; do
  case "$file" in
    tarnivex.ini) kind="The settings file" ;;
    kivo.cal) kind="The calibration file" ;;
    tarnivex-instrument.conf) kind="The instrument file" ;;
    tarnivex-sim.conf) kind="The simulator's configuration file" ;;
  esac
  for shape in link pipe folder; do
    folder="$work/startup-$file-$shape"
    mkdir "$folder"
    case "$shape" in
      link)
        ln -s "/nonexistent/share/$file" "$folder/$file"
        reason="it is a symbolic link to \"/nonexistent/share/$file\", which does not exist"
        ;;
      pipe)
        mkfifo "$folder/$file"
        reason="it is a named pipe, not a file"
        ;;
      folder)
        mkdir "$folder/$file"
        reason="it is a folder, not a file"
        ;;
    esac
    log="$work/startup-$file-$shape.log"
    expect_status 1 "$log" --directory "$folder" --points 2 --out "$folder/run.els"
    expected="tarnivex-run: $kind \"$folder/$file\" cannot be used: $reason.
tarnivex-run: Nothing was measured."
    [ "$(grep -v '^tarnivex-run: .*the line is ignored$' "$log")" = "$expected" ] ||
      fail "$file as a $shape: $(cat "$log")"
    [ ! -e "$folder/run.els" ] || fail "$file as a $shape: something was measured"
  done
done

# An instrument file that names an instrument the program has no modules
# for cannot say which instrument the run was meant for: refused the same way.
folder="$work/startup-unknown-instrument"
mkdir "$folder"
printf 'instrument = rodeostatt\n' >"$folder/tarnivex-instrument.conf"
log="$work/startup-unknown-instrument.log"
expect_status 1 "$log" --directory "$folder" --points 2 --out "$folder/run.els"
expected="tarnivex-run: The instrument file \"$folder/tarnivex-instrument.conf\" cannot be used: line 1: unknown instrument \"rodeostatt\".
tarnivex-run: Nothing was measured."
[ "$(cat "$log")" = "$expected" ] || fail "unknown instrument: $(cat "$log")"
[ ! -e "$folder/run.els" ] || fail "unknown instrument: something was measured"

left="$(ls -A out converted | tr '\n' ' ')"
[ "$left" = "converted: run.csv run.pdf run.txt  out: held.els program.els program.txt run.csv run.els run.pdf run.txt " ] ||
  fail "files left: $left"
echo "unattended run, conversion, claimed instrument, SIGINT and errors: ok"
