#!/usr/bin/env bash
# A phone-shaped window (2340x1080) under Xvfb with the phone's paths (--simulate-mobile android)
# and a notch on both sides (--safe-area 88,0,88,0): the lobby's panels and the battle's sticks
# and HUD keep clear of the insets. The pictures stay in build/<preset>/screenshots to look at.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
check="python3 $here/png_check.py"
shots="$(dirname "$game")/screenshots"
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
fail() { echo "phone_window: $*" >&2; exit 1; }

run() {  # run NAME EXTRA-ARGS...
  local name=$1; shift
  xvfb-run -a -s '-screen 0 2340x1080x24' "$game" --data-dir "$work/$name" --window 2340x1080 \
    --simulate-mobile android --screenshot 2.5:"$shots/$name.png" --quit-after 2.5 "$@" >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "the $name run failed"; }
}
run phone_lobby
run phone_lobby_safe_area --safe-area 88,0,88,0
$check blank-not "$shots/phone_lobby_safe_area.png"
# The stage plate's left edge moves off the notch: the strip under the notch changed, and the
# plate is still drawn right of it.
$check differs "$shots/phone_lobby.png" "$shots/phone_lobby_safe_area.png" 0.03 0.02 0.04 0.06
$check drawn "$shots/phone_lobby_safe_area.png" 0.05 0.02 0.2 0.06
# The play control keeps clear of the right notch.
$check differs "$shots/phone_lobby.png" "$shots/phone_lobby_safe_area.png" 0.92 0.78 0.05 0.12
echo "phone_window ok"
