#!/usr/bin/env bash
# Installs what is missing, then builds the whole suite once with warnings
# as errors in build-test/ and runs every test there. The other builds (a
# plain Release build, the sanitizer build, the fuzz targets) are CI's
# lanes: .ci/run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup-deps.sh"
jobs="$(nproc)"

# A locale whose decimal separator is a comma, for the tests that check that
# the files' numbers do not follow the process locale.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "== generating the locale de_DE.UTF-8 for the tests"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

echo "== format check"
"$here/scripts/check-format.sh"

echo "== layer check"
"$here/scripts/check-layers.sh"

echo "== build with warnings as errors"
"$here/scripts/build.sh" "$here/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== every test"
# Each display test starts a virtual display of its own; the one started
# here serves the tests that only need some display to exist.
cd "$here/build-test"
xvfb-run -a -s '-screen 0 1280x1024x24' ctest --output-on-failure --parallel "$jobs"
