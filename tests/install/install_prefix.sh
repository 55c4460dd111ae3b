#!/usr/bin/env bash
# `cmake --install` into a fresh prefix outside the build folder: the installed copy passes
# check_installed_copy.sh, and without its resources the program stops with exit code 1 naming
# where it looked, or takes them from REEFA_DATA_ROOT.
# Usage: install_prefix.sh BUILD_DIR BUILT_REEFA
set -uo pipefail
build=$1
built=$2
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/reefa-install-XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
tmp=$(cd "$tmp" && pwd -P) # the program names its folder with the links resolved
prefix=$tmp/prefix

fail() {
  echo "install: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || fail "cmake --install failed: $(cat "$tmp/install.log")"
"$here/check_installed_copy.sh" "$prefix/bin/reefa" "$built" "$tmp/run" || exit 1

# Without its resources the program must not reach for the source tree, though it is on this machine.
mv "$prefix/share/reefa" "$tmp/resources"
cd "$tmp" || exit 1
env -u REEFA_DATA_ROOT "$prefix/bin/reefa" --headless --frames 1 --data-dir "$tmp/data" >"$tmp/out.log" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "without resources the program exited with $code, not 1: $(cat "$tmp/out.log")"
for place in "$prefix/share/reefa (beside the program)" "REEFA_DATA_ROOT, which is not set"; do
  grep -qF "$place" "$tmp/out.log" || fail "the error does not name \"$place\": $(cat "$tmp/out.log")"
done
REEFA_DATA_ROOT=$tmp/resources SDL_AUDIODRIVER=dummy "$prefix/bin/reefa" --headless --frames 1 --data-dir "$tmp/data" \
  >"$tmp/out.log" 2>&1 || fail "with REEFA_DATA_ROOT the program exited with $?: $(cat "$tmp/out.log")"
echo "install: $prefix holds a working copy"
