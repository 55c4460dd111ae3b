#!/usr/bin/env bash
# The Debian package, made once and then checked by several tests.
# Usage: debian_package.sh build BUILD_DIR PACKAGE_DIR   make PACKAGE_DIR/reefa_*.deb with CPack
#        debian_package.sh run PACKAGE_DIR BUILT_REEFA   extract it and run it (check_installed_copy.sh)
#        debian_package.sh lintian PACKAGE_DIR           no lintian error
set -uo pipefail
step=$1
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "debian package: $*" >&2
  exit 1
}

the_package() {
  local found=("$1"/reefa_*.deb)
  [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] || fail "expected one reefa_*.deb in $1, found: ${found[*]}"
  echo "${found[0]}"
}

case "$step" in
  build)
    build=$2 out=$3
    rm -rf "$out" && mkdir -p "$out"
    cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || fail "cpack failed: $(cat "$out/cpack.log")"
    deb=$(the_package "$out") || exit 1
    dpkg-deb --info "$deb"
    ;;
  run)
    deb=$(the_package "$2") || exit 1
    built=$3
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/reefa-deb-XXXXXX") || exit 1
    trap 'rm -rf "$tmp"' EXIT
    dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb -x $deb failed"
    "$here/check_installed_copy.sh" "$tmp/root/usr/bin/reefa" "$built" "$tmp/run"
    ;;
  lintian)
    deb=$(the_package "$2") || exit 1
    lintian --fail-on error "$deb" || fail "lintian reports errors in $deb"
    ;;
  *)
    fail "unknown step $step (build, run or lintian)"
    ;;
esac
