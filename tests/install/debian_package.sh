#!/usr/bin/env bash
# The Debian package: cpack builds it from the build tree; its contents are
# the installed tree under /usr and nothing else; its dependencies come from
# the libraries it links; lintian finds no error and no warning; it has no
# maintainer scripts and no conffiles, so that a removal leaves nothing; and
# the tree extracted from it passes the checks of install_common.sh and runs.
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
for library in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6 libqt6svg6; do
  [[ "$depends" == *"$library ("* ]] || fail "Depends: $depends lacks $library"
done
# The Rodeostat's modules link the serial-port library (its package gives no
# version to depend on).
[[ "$depends" == *libserialport0* ]] || fail "Depends: $depends lacks libserialport0"
# Lintian finds nothing to warn about, let alone an error (its note about
# running as root is not about the package).
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian: $(cat "$work/lintian.log")"; fi
# No maintainer scripts and no conffiles: apt remove leaves nothing behind,
# no "rc" line in dpkg -l. Installed into a package database of its own and
# removed again, the package is gone from it.
controls="$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v -x -E 'control|md5sums|' || true)"
[ -z "$controls" ] || fail "the package has maintainer scripts or conffiles: $controls"
dpkgroot="$work/dpkg-root"
mkdir -p "$dpkgroot/var/lib/dpkg/info" "$dpkgroot/var/lib/dpkg/updates"
touch "$dpkgroot/var/lib/dpkg/status"
dpkg_sandbox() { dpkg --root="$dpkgroot" --force-script-chrootless --force-depends "$@"; }
dpkg_sandbox --install "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg --install: $(cat "$work/dpkg.log")"
[ -x "$dpkgroot/usr/bin/tarnivex" ] || fail "dpkg --install did not install /usr/bin/tarnivex"
dpkg_sandbox --remove tarnivex >"$work/dpkg.log" 2>&1 || fail "dpkg --remove: $(cat "$work/dpkg.log")"
state="$(dpkg-query --admindir="$dpkgroot/var/lib/dpkg" -W -f='${db:Status-Abbrev}' tarnivex 2>/dev/null || true)"
[ -z "$state" ] || fail "after dpkg --remove the package is still listed as '$state'"
left="$(cd "$dpkgroot" && find . -mindepth 1 -not -path './var/lib/dpkg*' -type f)"
[ -z "$left" ] || fail "dpkg --remove left files: $left"

dpkg-deb --extract "$deb" "$work/root"
check_tree "$work/root/usr"
check_program "$work/root/usr/bin/tarnivex"
check_runner "$work/root/usr/bin/tarnivex-run"
check_meter "$work/root/usr/bin/tarnivex-meter" "$work/root/usr"
echo "package contents, dependencies, lintian and the extracted program: ok"
