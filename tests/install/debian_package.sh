#!/usr/bin/env bash
# The Debian package: cpack builds it from the build tree; its contents are
# the installed tree under /usr and nothing else; its dependencies come from
# the libraries it links; lintian finds no error; and the tree extracted from
# it passes the checks of install_common.sh and runs.
# Usage: debian_package.sh BUILD_DIR
set -euo pipefail
build="$1"

source "$(dirname "$0")/../e2e/e2e_common.sh" "$@"
source "$(dirname "$0")/install_common.sh"
own_instrument package

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb="$(ls "$work/package"/*.deb)"

expected="$(installed_files | sed 's|^|./usr/|' | sort)"
files="$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)"
[ "$files" = "$expected" ] || fail "the package holds $(diff <(echo "$expected") <(echo "$files"))"
depends="$(dpkg-deb --field "$deb" Depends)"
for library in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6; do
  [[ "$depends" == *"$library ("* ]] || fail "Depends: $depends lacks $library"
done
# The Rodeostat's modules link the serial-port library (its package gives no
# version to depend on).
[[ "$depends" == *libserialport0* ]] || fail "Depends: $depends lacks libserialport0"
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"

dpkg-deb --extract "$deb" "$work/root"
check_tree "$work/root/usr"
check_program "$work/root/usr/bin/tarnivex"
check_runner "$work/root/usr/bin/tarnivex-run"
echo "package contents, dependencies, lintian and the extracted program: ok"
