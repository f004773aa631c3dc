#!/usr/bin/env bash
# The tank shop, the sub-tank slots, research mid-roulette and the talent information in a window
# (Xvfb, Mesa) in several languages, from a record at stage 20 with gems and a filled slot. Each
# picture is drawn and differs from the lobby; they are kept under build/<preset>/screenshots.
set -euo pipefail
# shellcheck source=window_pictures.sh
source "$(dirname "$0")/window_pictures.sh" tank_screens_window "$1"

shot() {  # shot SCREEN LANG SECONDS: a picture of --open SCREEN
  local dir="$work/$1-$2"
  "$game" save set gem=800 gear=40 currentStage=20 isFirstSlotUnlock=true isSecondSlotUnlock=true \
    firstSubTankIndex=5 --data-dir "$dir" >/dev/null
  xvfb-run -a -s '-screen 0 1280x720x24' "$game" --data-dir "$dir" --lang "$2" --open "$1" \
    --screenshot "$3:$work/$1-$2.png" --quit-after "$3" >"$work/w.log" 2>&1 || { cat "$work/w.log"; fail "--open $1 --lang $2"; }
  $check blank-not "$work/$1-$2.png"
  cp "$work/$1-$2.png" "$keep/tank_screens_$1_$2.png"
}
shot lobby en 2
for lang in en ja hi; do
  shot shop "$lang" 3
  shot subtanks "$lang" 2
done
for lang in en th; do
  shot researchdraw "$lang" 3
  shot talentinfo "$lang" 2
done
for name in shop subtanks researchdraw talentinfo; do
  $check differs "$work/lobby-en.png" "$work/$name-en.png" 0.3 0.3 0.4 0.4
done
echo "tank_screens_window ok"
