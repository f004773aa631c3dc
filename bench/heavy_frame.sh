#!/usr/bin/env bash
# bench/heavy_frame.sh [SECONDS] [THREADS...]: frame figures of the heaviest battle moment in a
# real 1280x720 window under Xvfb with Mesa's software rasteriser. A record at stage 50 with the
# BattleShip, the Plasma and the PhotonCruiser as sub tanks and strong upgrades starts straight at
# the boss wave; build/release/bench/heavy_frame (the game plus a filler that holds 150 smallest
# cubes, 300 bullets and every effect set playing once the boss wave is fought, and gives the tank
# six common abilities) runs it under the built-in player, once per rasteriser thread count
# (default 2 8 15); the research draws of the 50 stages are taken, so the built-in player goes
# straight to the battle. Prints the load average and, per run, the means over the filled
# seconds of the frame log: fps, the main thread's CPU time per frame (update, submission with the driver's work on
# that thread, swap) and of all threads (the rasteriser's too), frame, update and submission times (wall/CPU), present, draw calls,
# resident size; and the first of these again over the heaviest seconds alone (3,000 or more particles
# alive), which the window from second 10 holds only part of. The second in which the screenshot
# is taken is left out (reading the frame back and writing the PNG stalls that frame).
# Build with scripts/build release. Set KEEP=DIR to keep the frame logs, GAME=PATH to measure
# another build of the program (before and after a change).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
threads=("$@")
[[ ${#threads[@]} -gt 0 ]] || threads=(2 8 15)
game=${GAME:-build/release/bench/heavy_frame}
[[ -x $game ]] || { echo "heavy_frame.sh: no $game; run scripts/build release" >&2; exit 1; }
work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[[ -n ${KEEP:-} ]] || trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# The boss wave's fight starts about 6 s into the run (loading scene, lobby, ability choice,
# banner); the figures are taken from game second 10 on.
from=10
shot=$((from + seconds / 2))  # the screenshot's second is left out of the figures
for t in "${threads[@]}"; do
  dir=$work/threads-$t
  rm -rf "$dir" && mkdir -p "$dir"
  build/release/quarry-siege save set-stage 50 --data-dir "$dir" >/dev/null
  build/release/quarry-siege save set-upgrades 300 300 1 --data-dir "$dir" >/dev/null
  build/release/quarry-siege save set selectedTankIndex=10 isTankUnlocked=$(printf 'true%.0s,' {1..12})true \
    isFirstSlotUnlock=true isSecondSlotUnlock=true firstSubTankIndex=7 secondSubTankIndex=8 \
    techUpgradedGearLevel=50 techUpgradedGemLevel=50 \
    --data-dir "$dir" >/dev/null
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  LP_NUM_THREADS=$t xvfb-run -a -s '-screen 0 1280x720x24' "$game" --autoplay --start-wave 10 --seed 1 \
    --autoplay-tanks off --autoplay-special off --autoplay-abilities MinigunDrone \
    --data-dir "$dir" --frame-log "$dir/frames.txt" --quit-after $((from + seconds)) \
    --screenshot "$shot:$dir/heavy.png" >/dev/null 2>&1
  echo "LP_NUM_THREADS=$t, load average $load:"
  awk -v from=$from -v filled=3000 -v shot=$shot -f bench/render_summary.awk "$dir/frames.txt"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
