#!/usr/bin/env bash
# A pointer click injected through the window system reaches the demo's button, the panel
# and its text are drawn, and a quit request from the system ends the run cleanly.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

cat >"$work/run.sh" <<'INNER'
set -euo pipefail
game=$1 work=$2
"$game" --demo --window 1280x720 --screenshot 1:"$work/shot.png" >"$work/log" 2>&1 &
pid=$!
wait_for() {  # pattern, tenths of a second
  for _ in $(seq "$2"); do grep -q "$1" "$work/log" && return 0; sleep 0.1; done
  echo "timed out waiting for '$1'" >&2; cat "$work/log" >&2; kill "$pid"; return 1
}
wait_for 'click button at' 600
read -r x y < <(grep -o 'click button at [0-9]*,[0-9]*' "$work/log" | head -1 | sed 's/.* at //; s/,/ /')
wid=$(xdotool search --sync --onlyvisible --name 'Quarry Siege' | head -1)
# No window manager under Xvfb: address the window itself, never activate it.
xdotool mousemove --window "$wid" "$x" "$y" click 1
wait_for 'demo ui: click 1' 300
wait_for 'screenshot at' 600
kill -TERM "$pid"
wait "$pid"
INNER
xvfb-run -a -s '-screen 0 1280x720x24' bash "$work/run.sh" "$game" "$work" ||
  { echo "the click run failed" >&2; cat "$work/log" >&2; exit 1; }
grep -q 'frames ' "$work/log"  # the loop ended normally and reported its timings
# The panel (right of the window) holds drawn text and controls.
python3 "$here/png_check.py" drawn "$work/shot.png" 0.63 0.08 0.35 0.55
python3 "$here/png_check.py" drawn "$work/shot.png" 0.63 0.64 0.35 0.08
echo "demo click ok"
