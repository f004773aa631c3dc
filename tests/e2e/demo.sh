#!/usr/bin/env bash
# The engine demo in a real window under Xvfb with Mesa's software renderer: screenshots
# at two moments hold a drawn picture whose 3D part moves; the headless run needs no
# window at all and refuses screenshots it cannot take.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
check="python3 $here/png_check.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

xvfb-run -a -s '-screen 0 1280x720x24' \
  "$game" --demo --window 1280x720 --screenshot 1.5:"$work/a.png" --screenshot 2.5:"$work/b.png" --quit-after 2.6 \
  >"$work/log" 2>&1 || { cat "$work/log"; echo "the windowed demo failed" >&2; exit 1; }
grep -q 'screenshot at' "$work/log"
$check blank-not "$work/a.png"
$check blank-not "$work/b.png"
# The battlefield (left of the UI panel) moves between the two frames.
$check differs "$work/a.png" "$work/b.png" 0.05 0.25 0.5 0.5
# The battlefield holds drawn detail: cubes, walls, labels.
$check drawn "$work/a.png" 0.05 0.3 0.5 0.4

# Headless: same scene, no window or GL, ends on its own.
"$game" --demo --headless --quit-after 3 >"$work/headless.log" 2>&1 || { cat "$work/headless.log"; exit 1; }
grep -q 'headless run' "$work/headless.log"
if "$game" --demo --headless --screenshot 1:"$work/c.png" 2>"$work/err"; then
  echo "a headless screenshot request was accepted" >&2
  exit 1
fi
grep -q 'needs a window' "$work/err"
echo "demo ok"
