#!/usr/bin/env bash
# Each tank type in a real window under Xvfb, photographed at a moment of its battle when its own
# shot shows (the salvo, the arcs, the plasma split, the laser, the shells, the trails), and two
# sub tanks beside a tank. The pictures are kept as build/<preset>/screenshots/tank_<Name>.png;
# each must hold drawn content around the tank.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
check="python3 $here/png_check.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
shots=$(dirname "$game")/screenshots
mkdir -p "$shots"

# NAME TYPE SEED SECONDS [FIELD=VALUE...]: the moment each picture is taken.
moments=(
  "Destroyer 0 11 11" "DestroyerMk2 1 12 11" "Gatling 2 13 11" "GatlingMk2 3 14 11" "Mammoth 4 15 11"
  "MammothMk2 5 16 9" "Tesla 6 4 32" "Plasma 7 18 21" "PhotonCruiser 8 19 9" "Sonic 9 20 9"
  "BattleShip 10 21 9" "BlazeTank 11 22 13" "Frost 12 23 9"
  "SubTanks 0 3 18 isTankUnlocked=true,false,false,false,false,true,false,false,false,false,true,false,false isFirstSlotUnlock=true isSecondSlotUnlock=true firstSubTankIndex=10 secondSubTankIndex=5"
)
pids=()
for m in "${moments[@]}"; do
  read -r name type seed at extra <<<"$m"
  dir=$work/$name
  # shellcheck disable=SC2086
  "$game" save set currentStage=25 selectedTankIndex="$type" $extra --data-dir "$dir" >/dev/null
  xvfb-run -a -s '-screen 0 1280x720x24' "$game" --autoplay --autoplay-tanks off --speed 4 --stages 1 --seed "$seed" --window 1280x720 \
    --data-dir "$dir" --screenshot "$at:$work/$name.png" --quit-after "$at.5" >"$dir.out" 2>&1 &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || { echo "tank_types_window: a run failed" >&2; exit 1; }; done
for m in "${moments[@]}"; do
  read -r name _ <<<"$m"
  [[ -f $work/$name.png ]] || { echo "tank_types_window: no picture of $name" >&2; cat "$work/$name.out" >&2; exit 1; }
  $check blank-not "$work/$name.png"
  $check drawn "$work/$name.png" 0.2 0.15 0.6 0.7
  cp "$work/$name.png" "$shots/tank_$name.png"
done
echo "tank_types_window ok"
