#!/usr/bin/env bash
# The lobby in a real window under Xvfb: from a fresh data folder the game opens on the lobby
# (stage plate, upgrade cards along the left, play control at the bottom right, currency bar).
# Then headless autoplay through the lobby: the built-in player buys upgrades and presses play,
# so after two battles the record shows a raised stage and upgrade levels above 1.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
check="python3 $here/png_check.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

xvfb-run -a -s '-screen 0 1280x720x24' \
  "$game" --data-dir "$work/window" --window 1280x720 --screenshot 2:"$work/lobby.png" --quit-after 2.2 \
  >"$work/log" 2>&1 || { cat "$work/log"; echo "the windowed lobby run failed" >&2; exit 1; }
$check blank-not "$work/lobby.png"
$check drawn "$work/lobby.png" 0.02 0.02 0.26 0.1     # stage plate
$check drawn "$work/lobby.png" 0.02 0.38 0.33 0.55    # the three upgrade cards
$check drawn "$work/lobby.png" 0.76 0.76 0.2 0.16     # play control
$check colour "$work/lobby.png" 0.76 0.76 0.2 0.16 247 167 50 60
$check drawn "$work/lobby.png" 0.46 0.02 0.52 0.08    # currency bar

"$game" --headless --autoplay --stages 2 --seed 3 --data-dir "$work/auto" >"$work/auto.log" 2>&1 \
  || { cat "$work/auto.log"; echo "autoplay through the lobby failed" >&2; exit 1; }
grep -q '"summary":true' "$work/auto.log"
"$game" save show --data-dir "$work/auto" >"$work/record" 2>&1
stage=$(sed -n 's/^currentStage=//p' "$work/record")
levels=$(sed -n 's/^upgradeLevel=//p' "$work/record")
cleared=$(grep -o '"stagesCleared":[0-9]*' "$work/auto.log" | cut -d: -f2)
[[ $stage -eq $((3 + cleared)) ]] || { echo "stage $stage after $cleared clears" >&2; exit 1; }
IFS=, read -r hp attack gold <<<"$levels"
(( hp + attack + gold > 3 )) || { echo "no upgrade bought: $levels" >&2; cat "$work/auto.log"; exit 1; }
echo "lobby ok (stage $stage, levels $levels)"
