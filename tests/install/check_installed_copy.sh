#!/usr/bin/env bash
# Checks an installed copy: every file lies where a desktop looks for it under the prefix (the
# folder above the program's bin/), and the program runs as a player runs it: from a folder of
# its own, with no REEFA_DATA_ROOT, so it has only its installed resources. The game must exit 0
# with a screenshot that is not blank (its loading scene); the showcase, which draws from every
# kind of resource, must draw what the build folder's program draws.
# Usage: check_installed_copy.sh INSTALLED_REEFA BUILT_REEFA WORK_DIR
set -uo pipefail
installed=$1
built=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(dirname "$(dirname "$installed")")
rm -rf "$work" && mkdir -p "$work/cwd"
cd "$work/cwd" || exit 1
unset REEFA_DATA_ROOT
export SDL_AUDIODRIVER=dummy

fail() {
  echo "installed copy: $*" >&2
  exit 1
}

for file in bin/reefa share/reefa/res/config/build.json share/reefa/res/hd/sprites.plist \
            share/reefa/fonts/GROBOLD_0.TTF share/reefa/orbit/orbit_fish.json share/applications/reefa.desktop \
            share/icons/hicolor/256x256/apps/reefa.png share/icons/hicolor/512x512/apps/reefa.png \
            share/icons/hicolor/scalable/apps/reefa.svg share/doc/reefa/copyright share/doc/reefa/changelog.gz \
            "share/doc/reefa/fonts/iciel Cadena.ttf.txt"; do
  [ -f "$prefix/$file" ] || fail "no $file in $prefix"
done
[ ! -e "$prefix/share/reefa/fonts/LICENSES" ] || fail "the fonts' licences belong under share/doc/reefa/"

"$installed" --headless --frames 60 --screenshot "$work/game.png" --data-dir "$work/data" >"$work/game.log" 2>&1 \
  || fail "$installed --headless --frames 60 --screenshot exited with $?: $(cat "$work/game.log")"
[ -s "$work/game.png" ] || fail "no screenshot at $work/game.png"
/usr/bin/python3 "$here/compare_pictures.py" "$work/game.png" || fail "the game drew nothing"

showcase=(--showcase --headless --fixed-dt --frames 60 --window 180x320)
"$installed" "${showcase[@]}" --screenshot "$work/showcase.png" --data-dir "$work/data" >"$work/showcase.log" 2>&1 \
  || fail "$installed --showcase exited with $?: $(cat "$work/showcase.log")"
"$built" "${showcase[@]}" --screenshot "$work/reference.png" --data-dir "$work/reference-data" >/dev/null 2>&1 \
  || fail "the build folder's $built --showcase exited with $?"
/usr/bin/python3 "$here/compare_pictures.py" "$work/showcase.png" "$work/reference.png" || fail "the showcase drew wrong"
echo "installed copy: $installed runs from $work/cwd"
