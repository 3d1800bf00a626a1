#!/usr/bin/env bash
# The install as a user makes it: `cmake --install` with DESTDIR puts every
# file under the prefix and nothing beside it; the tree passes the checks of
# install_common.sh; moved to another folder, it runs from a third one (the
# modules come from the moved tree). Then the saved file, named relative to
# the folder the command is given in, opens at start with its name in the
# title, while the settings still go to the start-up folder (--directory).
# Usage: installed_tree.sh BUILD_DIR
set -euo pipefail
build="$1"

source "$(dirname "$0")/../e2e/e2e_common.sh" "$@"
source "$(dirname "$0")/install_common.sh"
own_instrument installed

prefix=/opt/tarnivex
DESTDIR="$work/stage" cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  fail "cmake --install: $(cat "$work/install.log")"
outside="$(cd "$work/stage" && find . -mindepth 1 | grep -v -E '^\./opt(/tarnivex(/.*)?)?$' || true)"
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

mkdir "$work/elsewhere"
mv "$work/stage$prefix" "$work/elsewhere/tarnivex"
rm -rf "$work/stage"
tree="$work/elsewhere/tarnivex"
check_tree "$tree"
check_program "$tree/bin/tarnivex"
check_runner "$tree/bin/tarnivex-run"
check_meter "$tree/bin/tarnivex-meter" "$tree"

mkdir "$work/start"
"$tree/bin/tarnivex" --directory "$work/start" run.els >"$work/out.log" 2>&1 &
pid=$!
window="$(window_named '^Tarnivex - \[run\.els\]$' 300)" || fail "run.els did not open at start"
# File, Config write.
main="$window"
menu f c
wait_file "$work/start/tarnivex.ini"
[ ! -e tarnivex.ini ] || fail "Config write wrote into the file's folder"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "install, validators, moved tree, command line and start file: ok"
