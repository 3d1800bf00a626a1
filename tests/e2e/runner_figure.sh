#!/usr/bin/env bash
# tarnivex-run draws figures without any display and without a desktop
# session: a 2.5 s run on the simulated instrument writes its figure as an
# SVG of 16 x 10 cm whose texts are <text> elements; a conversion with two
# overlays writes a PNG of 1890 x 1181 pixels for each data file into a
# folder it makes, and a PDF of 8.5 x 6 cm whose text names the three files
# in its legend. An overlay that is missing ends the conversion with status
# 1, naming it, before anything is written; a figure of another format, a
# ninth overlay and a bad size give status 2. Nothing but the runner's own
# lines reaches standard error.
# Usage: runner_figure.sh RUNNER
set -euo pipefail
runner="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
cd "$work"
echo "instrument = figure-$$" >tarnivex-sim.conf

headless() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY -u XDG_RUNTIME_DIR "$runner" "$@"
}
# expect_status STATUS LOG ARGUMENTS...
expect_status() {
  local expected="$1" log="$2"
  shift 2
  local status=0
  headless "$@" >"$log" 2>&1 || status=$?
  [ "$status" -eq "$expected" ] || fail "status $status, expected $expected, for $*: $(cat "$log")"
}

expect_status 0 run.log --seconds 2.5 --out run.els --figure run.svg --quiet
[ ! -s run.log ] || fail "--quiet printed: $(cat run.log)"
head -c 400 run.svg | grep -q '<svg width="160mm" height="100mm"' ||
  fail "the SVG is not 16 x 10 cm: $(head -c 400 run.svg)"
for text in "Time / s" "Current / uA" "100" "-1.0"; do
  grep -q ">$text</text>" run.svg || fail "the SVG has no text element '$text'"
done
grep -q '<polyline' run.svg || fail "the SVG has no lines"

cp run.els old1.els
cp run.els old2.els
expect_status 0 convert.log --convert run.els old1.els --figure figures/ --overlay old1.els \
  --overlay old2.els
for name in run old1; do
  grep -qxF "tarnivex-run: $work/$name.els -> $work/figures/$name.png" convert.log ||
    fail "no line for $name: $(cat convert.log)"
  size="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "figures/$name.png")"
  [ "$size" = "1890 1181" ] || fail "figures/$name.png is $size pixels"
done
[ "$(wc -l <convert.log)" -eq 2 ] || fail "more than the runner's lines: $(cat convert.log)"

expect_status 0 pdf.log --convert run.els --figure small.pdf --figure-size 8.5x6 \
  --overlay old1.els --overlay old2.els --quiet
text="$(pdftotext -layout small.pdf -)"
for name in run.els old1.els old2.els "Time / s" "Current / uA"; do
  grep -qF "$name" <<<"$text" || fail "the PDF lacks '$name': $text"
done
pdfinfo small.pdf | grep -Eq 'Page size: +24[01](\.[0-9]+)? x 170' ||
  fail "the PDF page is not 8.5 x 6 cm: $(pdfinfo small.pdf | grep 'Page size')"

expect_status 1 gone.log --convert run.els --figure gone.png --overlay old1.els --overlay gone.els
grep -qF "gone.els" gone.log || fail "the missing overlay is not named: $(cat gone.log)"
[ ! -e gone.png ] || fail "a figure was written with an overlay missing"

expect_status 2 jpg.log --convert run.els --figure run.jpg
grep -qF -- "--figure needs a file ending in .svg, .png or .pdf or a folder" jpg.log ||
  fail "no message for .jpg: $(cat jpg.log)"
nine=()
for k in 1 2 3 4 5 6 7 8 9; do nine+=(--overlay old1.els); done
expect_status 2 nine.log --convert run.els --figure nine.png "${nine[@]}"
grep -qF "at most 8 overlays" nine.log || fail "no message for a ninth overlay: $(cat nine.log)"
expect_status 2 size.log --convert run.els --figure run.png --figure-size 2x10
grep -qF -- "--figure-size needs WIDTHxHEIGHT" size.log || fail "no message: $(cat size.log)"
echo "figures without a display: ok"
