#!/usr/bin/env bash
# The built-in player in a real window under Xvfb (Mesa's software renderer), game time at 8x:
# its pictures of the first ability choice, a wave under way and the first result screen each
# hold drawn content where that screen draws it.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
check="python3 $here/png_check.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

xvfb-run -a -s '-screen 0 1280x720x24' \
  "$game" --autoplay --speed 8 --stages 1 --seed 3 --window 1280x720 --data-dir "$work/data" \
  --autoplay-shots "$work" >"$work/out" 2>"$work/err" || { cat "$work/err" "$work/out"; exit 1; }
grep -q '"summary":true' "$work/out" || { cat "$work/out"; echo "no summary line" >&2; exit 1; }
for shot in choice wave result; do
  [[ -f $work/$shot.png ]] || { echo "no $shot.png" >&2; exit 1; }
  $check blank-not "$work/$shot.png"
done
# The choice: three cards across the middle.
$check drawn "$work/choice.png" 0.15 0.3 0.7 0.45
# A wave: the battlefield with the tank, cubes and their numbers; the HUD across the top.
$check drawn "$work/wave.png" 0.2 0.2 0.6 0.6
$check drawn "$work/wave.png" 0.35 0.0 0.3 0.15
# The result screen's frame and title over the battlefield.
$check drawn "$work/result.png" 0.3 0.25 0.4 0.5
$check differs "$work/wave.png" "$work/result.png" 0.3 0.25 0.4 0.5
echo "battle_window ok"
