#!/usr/bin/env bash
# The guided tour as a tester runs it: `reefa --headless --tour DIR` against the development
# server exits 0, says how many screens it saved, and leaves at least 20 different pictures in
# DIR, named NN-name.png in visiting order.
# Usage: tour_screens.sh REEFA SOURCE_ROOT WORK_FOLDER
set -euo pipefail
program=$1
source_root=$2
work=$3
rm -rf "$work"
mkdir -p "$work/data"

node "$source_root/server/main.js" --gate-port 0 --connector-port 0 --http-port 0 --upload-port 0 --log error \
  >"$work/ready" 2>"$work/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 1 200); do
  grep -q '"ready"' "$work/ready" && break
  kill -0 "$server" 2>/dev/null || { echo "the development server did not start:"; cat "$work/server.log"; exit 1; }
  sleep 0.1
done
read -r gate http < <(node -e 'const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8").split("\n")[0]); console.log(r.gate, r.http)' "$work/ready")

if ! SDL_AUDIODRIVER=dummy "$program" --headless --data-dir "$work/data" --gate "127.0.0.1:$gate" \
     --config-url "http://127.0.0.1:$http" --tour "$work/screens" >"$work/tour.log" 2>&1; then
  echo "the tour failed:"
  cat "$work/tour.log"
  exit 1
fi
said=$(sed -n 's/^tour: screens=\([0-9]*\)$/\1/p' "$work/tour.log")
saved=$(find "$work/screens" -name '[0-9][0-9]-*.png' | wc -l)
different=$(md5sum "$work/screens"/*.png | cut -d' ' -f1 | sort -u | wc -l)
echo "tour: said $said screens, saved $saved, $different different"
[ "$said" = "$saved" ] || { echo "the tour said $said screens but saved $saved"; exit 1; }
[ "$different" -ge 20 ] || { echo "only $different different screens"; exit 1; }
