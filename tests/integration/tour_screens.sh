#!/usr/bin/env bash
# The guided tour as a tester runs it: `reefa --headless --tour DIR` against the development
# server exits 0, says how many screens it saved, and leaves at least 20 different pictures in
# DIR, named NN-name.png in visiting order. Every HTTP request it makes is traced and answered by
# the server it was pointed at (none goes to the build's own addresses), the privacy page's too.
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
read -r gate http upload < <(node -e 'const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8").split("\n")[0]); console.log(r.gate, r.http, r.upload)' "$work/ready")

if ! SDL_AUDIODRIVER=dummy "$program" --headless --data-dir "$work/data" --gate "127.0.0.1:$gate" \
     --config-url "http://127.0.0.1:$http" --trace "$work/trace.jsonl" --tour "$work/screens" >"$work/tour.log" 2>&1; then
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

node -e '
const [file, http, upload] = process.argv.slice(1);
const events = require("fs").readFileSync(file, "utf8").split("\n").filter(Boolean).map(JSON.parse)
  .filter((e) => e.event === "http");
const served = [`http://127.0.0.1:${http}/`, `http://127.0.0.1:${upload}/`];
const elsewhere = events.filter((e) => !served.some((origin) => e.url.startsWith(origin)) || e.status !== 200);
if (elsewhere.length) { console.log("requests not answered by the server:", JSON.stringify(elsewhere)); process.exit(1); }
if (!events.some((e) => e.method === "GET" && e.url === served[0] + "privacy")) { console.log("the privacy page was never fetched"); process.exit(1); }
console.log(`tour: ${events.length} HTTP requests, all answered by the server`);
' "$work/trace.jsonl" "$http" "$upload"
