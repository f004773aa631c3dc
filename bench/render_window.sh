#!/usr/bin/env bash
# bench/render_window.sh battle|shop [SECONDS] [THREADS...]: frame figures of the real game in a
# 1280x720 window under Xvfb with Mesa's software rasteriser, once per rasteriser thread count
# (default 2 8 15), from a record at stage 50 with the BattleShip and the sub tanks PhotonCruiser
# and Frost (every tank unlocked, upgrades 289/259/212 and the talents the built-in player has
# there, the research draws taken, no gold, gems or gears to spend).
#   battle: the built-in player fights the stage from wave 5 to its end (or SECONDS), taking
#           MinigunDrone, RadiationBulletDrone, Shuriken, RevolveShuriken, GuardianTurret and
#           FlameNova whenever offered: six picks, so six abilities by the boss wave; figures
#           from game second 6 on.
#   shop:   the tank shop (--open shop) with its live demonstration of the BattleShip firing at
#           its target cubes; figures from game second 4 on.
# Prints the load average and, per run, the means of the frame log (bench/render_summary.awk).
# Build with scripts/build release; KEEP=DIR keeps logs and a picture, GAME=PATH measures another
# build of the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scene=${1:-}
case "$scene" in
  battle) from=6 ;;
  shop) from=4 ;;
  *) echo "usage: bench/render_window.sh battle|shop [SECONDS] [THREADS...]" >&2; exit 2 ;;
esac
shift
seconds=${1:-30}
shift || true
threads=("$@")
[[ ${#threads[@]} -gt 0 ]] || threads=(2 8 15)
shot=$((from + (seconds < 40 ? seconds / 2 : 20)))  # the screenshot's second is left out of the figures
game=${GAME:-build/release/quarry-siege}
[[ -x $game ]] || { echo "render_window.sh: no $game; run scripts/build release" >&2; exit 1; }
work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[[ -n ${KEEP:-} ]] || trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
for t in "${threads[@]}"; do
  dir=$work/$scene-threads-$t
  rm -rf "$dir" && mkdir -p "$dir"
  build/release/quarry-siege save set-stage 50 --data-dir "$dir" >/dev/null
  build/release/quarry-siege save set upgradeLevel=289,259,212 talentLevelList=3,5,3,8,3,7,8,5,2,1,3,1 \
    selectedTankIndex=10 isTankUnlocked=$(printf 'true%.0s,' {1..12})true isFirstSlotUnlock=true \
    isSecondSlotUnlock=true firstSubTankIndex=8 secondSubTankIndex=12 techUpgradedGearLevel=50 \
    techUpgradedGemLevel=50 gold=0 unlimitGold=0,0 gem=0 gear=0 --data-dir "$dir" >/dev/null
  if [[ $scene == battle ]]; then
    run=(--autoplay --stages 1 --start-wave 5 --seed 1 --autoplay-tanks off --autoplay-special off
      --autoplay-abilities MinigunDrone,RadiationBulletDrone,Shuriken,RevolveShuriken,GuardianTurret,FlameNova)
  else
    run=(--open shop)
  fi
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  LP_NUM_THREADS=$t xvfb-run -a -s '-screen 0 1280x720x24' "$game" "${run[@]}" --data-dir "$dir" \
    --frame-log "$dir/frames.txt" --quit-after $((from + seconds)) \
    --screenshot "$shot:$dir/$scene.png" >"$dir/report.jsonl" 2>/dev/null || true
  echo "$scene, LP_NUM_THREADS=$t, load average $load:"
  if [[ $scene == battle ]]; then  # how far the battle came, with what
    ended=$(grep -o '"result":"[a-z]*","wave":[0-9]*\|"abilities":\[[^]]*\]' "$dir/report.jsonl" | tr '\n' ' ')
    echo "  battle: ${ended:-not over within the run}"
  fi
  awk -v from=$from -v shot=$shot -f bench/render_summary.awk "$dir/frames.txt"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
