#!/usr/bin/env bash
# The real window, on a virtual X display: `reefa --showcase` opens a 405 x 720 window, a left
# click on its "ĐỒNG Ý" button shows the toast, Escape ends the program with exit code 0, and
# the window's last frame is saved.
# Usage: showcase_window.sh REEFA WORK_DIR. Exits 77 (skipped) without Xvfb or xdotool.
set -uo pipefail
reefa=$1
work=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb or xdotool: skipped"; exit 77; }
rm -rf "$work" && mkdir -p "$work"

fail() {
  echo "showcase window: $*" >&2
  [ -f "$work/reefa.log" ] && cat "$work/reefa.log" >&2
  exit 1
}

display=
for n in $(seq 90 150); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || fail "no free X display number"
Xvfb ":$display" -screen 0 800x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
app=
trap 'kill $xvfb ${app:+$app} 2>/dev/null' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display"

SDL_AUDIODRIVER=dummy "$reefa" --showcase --data-dir "$work/data" --trace "$work/trace.jsonl" \
  --screenshot "$work/window.png" --frames 6000 >"$work/reefa.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Reefa$' | head -n 1)
[ -n "$window" ] || fail "no window appeared"

# The button sits at design point (600, 700): 600 × 405/720 across, 720 − 700 × 720/1280 down.
# A click made while SDL is still taking the new window over can be lost (slow sanitizer builds
# show it), so the click is repeated until the toast shows.
toasted() { grep -q '"event":"toast"' "$work/trace.jsonl" 2>/dev/null; }
for _ in $(seq 10); do
  xdotool mousemove --window "$window" 337 326 click 1
  for _ in $(seq 10); do toasted && break; sleep 0.1; done
  toasted && break
done
toasted || fail "clicks on the button showed no toast"

xdotool key --window "$window" Escape
code=
for _ in $(seq 100); do
  if ! kill -0 "$app" 2>/dev/null; then wait "$app"; code=$?; break; fi
  sleep 0.1
done
[ -n "$code" ] || fail "Escape did not end the program"
app=
[ "$code" -eq 0 ] || fail "exit code $code"

# The PNG signature, then the header's width and height: 405 x 720.
head=$(od -An -tx1 -N24 "$work/window.png" 2>/dev/null | tr -d ' \n')
[ "${head:0:16}" = 89504e470d0a1a0a ] || fail "no PNG saved"
[ "${head:32:16}" = "00000195000002d0" ] || fail "the saved frame is not 405 x 720 (header $head)"
echo "showcase window: opened, clicked, toasted, closed"
