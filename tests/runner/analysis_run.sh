#!/usr/bin/env bash
# tarnivex-run --analysis on a run of the simulated cell: a potential step
# 300 mV past the couple's formal potential, damping 0, the shortest period,
# 45 s; the analysis from 10 s on with the cell's n, A and C gives back its
# diffusion coefficient from the Cottrell slope within 2 %, and the
# spherical term n F A C D / r in the intercept. The current range is
# calibrated first, as a user does before measuring: kivo.cal holds the
# zero and gain a current calibration finds for the simulator's 100 uA
# range (offset 1.5 mV of signal, gain 0.7 % high). The JSON goes to
# standard output.
# Usage: analysis_run.sh RUNNER WRITE_RUN_FILES CHECKER
set -euo pipefail
runner="$1"
write="$2"
checker="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cd "$work"

# n = 1, A = 0.0707 cm2, C = 10 mM, D = 1.0e-5 cm2/s, r = 0.1 cm,
# E0 = 250 mV: i = 12.2 uA s^1/2 / sqrt(t) + 6.8 uA.
cat >tarnivex-sim.conf <<CONF
instrument = analysis-$$
electrons = 1
area = 0.0707 cm2
concentration = 10 mM
diffusion = 1.0e-5 cm2/s
radius = 0.1 cm
formal_potential = 250 mV
CONF
"$write" setup run.\$el "550 mV" 0 0.05 "100 s" "-10 uA" "100 uA" || fail "set-up file"
"$write" calibration 4 0.0015 "$(python3 -c 'print(1 / 1.007)')" || fail "calibration file"

env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY "$runner" --quiet --setup run.\$el \
  --seconds 45 --out run.els --analysis run.json --analysis-window 10: \
  --electrons 1 --area 0.0707 --concentration 10 2>"$work/run.log" ||
  fail "the run: $(cat "$work/run.log")"
cat run.json
python3 "$checker" run.json 1 0.0707 10 1.0e-5 0.1 0.55 || fail "the analysis"
