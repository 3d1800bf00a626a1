#!/usr/bin/env bash
# The analysis window of the real program during a run on the simulated
# instrument: R starts the run, A opens the analysis window beside the main
# window, and the run goes on while it is open. Two shots of the window, a
# few points apart, must show both plots with their points, fitted lines and
# window marks, the later one with more points; the results are on the
# clipboard after Copy. The analysis parameters come from the workspace
# file of the start-up folder.
# Usage: analysis_window.sh PROGRAM CHECKER
set -euo pipefail
program="$1"
checker="$2"

source "$(dirname "$0")/e2e_common.sh" "$@"
own_instrument e2e-anl
cat >tarnivex-workspace.conf <<'CONF'
analysis.electrons = 1
analysis.area_cm2 = 0.0707
analysis.concentration_mm = 1
CONF

start_program "$program"
main="$window"
key r
wait_until 10 has_points 3 || fail "no 3 points in the run journal: $(journal_points)"
key a
analysis="$(window_named '^Analysis$')" || fail "no analysis window"
# The run goes on while the window is open: the points keep coming.
wait_until 10 has_points 5 || fail "the run stopped with the analysis window open"
shot_until first "$analysis" python3 "$checker" || fail "the analysis window shows no plots"
start="$(journal_points)"
wait_until 15 has_points $((start + 3)) || fail "no new points with the analysis window open"
shot_until second "$analysis" python3 "$checker" "$work/first.ppm" ||
  fail "the analysis window did not follow the new points"

# Copy puts the results on the clipboard, where another program reads them.
clipboard() {
  python3 -c 'import tkinter; r = tkinter.Tk(); r.withdraw(); print(r.clipboard_get())' 2>/dev/null
}
# The results as copied: the fits and, with n, A and C from the workspace
# file, the diffusion coefficient in exponent form.
copied() {
  text="$(clipboard)" || return 1
  grep -q "^Cottrell slope a: " <<<"$text" &&
    grep -q "^D from Cottrell a: [0-9.]*e-[0-9]* cm2/s$" <<<"$text"
}
xdotool windowfocus --sync "$analysis"
xdotool key --clearmodifiers alt+c
text=""
wait_until 5 copied || fail "no results on the clipboard: $text"

[ -n "${TARNIVEX_E2E_SHOT_DIR:-}" ] && cp "$work/second.ppm" "$TARNIVEX_E2E_SHOT_DIR/analysis.ppm"
key s
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "analysis window during a run: ok"
