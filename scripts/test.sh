#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the fuzz
# targets for a short run each, the whole suite in the normal
# warnings-as-errors build, the whole tree as a user builds it (a plain
# Release configuration, without the warnings-as-errors option), and the
# whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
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

echo "== fuzz targets"
"$here/scripts/fuzz.sh" "${TARNIVEX_FUZZ_SECONDS:-30}"

echo "== normal build"
"$here/scripts/build.sh" "$here/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$here/build-test" && xvfb-run -a -s '-screen 0 1280x1024x24' \
  ctest --output-on-failure --parallel "$jobs")

echo "== plain Release build"
cmake -S "$here" -B "$here/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build-release" --parallel "$jobs"
(cd "$here/build-release" && xvfb-run -a -s '-screen 0 1280x1024x24' \
  ctest --output-on-failure --parallel "$jobs")

echo "== sanitizer build"
"$here/scripts/build.sh" "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTARNIVEX_SANITIZE=ON -DTARNIVEX_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp"
cd "$here/build-asan"
xvfb-run -a -s '-screen 0 1280x1024x24' ctest --output-on-failure --parallel "$jobs"
