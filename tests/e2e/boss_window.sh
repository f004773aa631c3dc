#!/usr/bin/env bash
# The boss wave and the extra gold wave in a real window under Xvfb (Mesa's software renderer),
# fast-forwarded 8x: a record at stage 4 (the Dash boss, and the extra gold wave always follows
# its clear) with some upgrades, battles started at the boss wave. The built-in player's
# pictures of the boss aiming and of the extra gold wave hold what those moments draw, and the
# battle ends as the same battle does headless (a window must not change how the game plays).
# The two pictures are kept as build/<preset>/screenshots/autoplay_boss.png and
# autoplay_extragold.png.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
check="python3 $here/png_check.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
fail() { echo "boss_window: $*" >&2; exit 1; }

"$game" save set-stage 4 --data-dir "$work/record" >/dev/null
"$game" save set-upgrades 10 10 5 --data-dir "$work/record" >/dev/null
cp -r "$work/record" "$work/window"
cp -r "$work/record" "$work/headless"
opts=(--autoplay --speed 8 --stages 1 --seed 3 --start-wave 10)

xvfb-run -a -s '-screen 0 1280x720x24' \
  "$game" "${opts[@]}" --window 1280x720 --data-dir "$work/window" --autoplay-shots "$work" \
  >"$work/window.out" 2>"$work/err" || { cat "$work/err" "$work/window.out"; exit 1; }
"$game" --headless "${opts[@]}" --data-dir "$work/headless" >"$work/headless.out" || fail "the headless run failed"

python3 - "$work/window.out" "$work/headless.out" <<'PY'
import json, sys
window, headless = ([json.loads(l) for l in open(p) if l.strip()] for p in sys.argv[1:3])
assert window[-1].get("summary"), "no summary line in the windowed run"
battle = window[0]
assert battle["stage"] == 4 and battle["result"] == "clear", f"the boss wave was not cleared: {battle}"
# The screenshots hold up the player's presses a little, so only the battle's figures must match.
keys = ("stage", "result", "wave", "eliminated", "earnedGold", "paidGold", "gold")
a, b = ({k: l[0][k] for k in keys} for l in (window, headless))
assert a == b, f"the window played another battle than headless: {a} vs {b}"
PY

# Both pictures: not blank, the battlefield with its boss drawn, the HUD across the top (hit
# points, or the clock). The Dash boss in its colour with its red aiming line on the floor; the
# golden boss in gold (not the white of its base colour) and the clock's gold bar where the hit
# points were.
for shot in boss extragold; do [[ -f $work/$shot.png ]] || fail "no $shot.png"; done
$check - <<CHECKS
blank-not $work/boss.png
blank-not $work/extragold.png
drawn $work/boss.png 0.15 0.2 0.7 0.6
drawn $work/extragold.png 0.15 0.2 0.7 0.6
drawn $work/boss.png 0.35 0.08 0.3 0.06
drawn $work/extragold.png 0.35 0.08 0.3 0.06
colour $work/boss.png 0.1 0.15 0.8 0.8 255 171 0 20
colour $work/boss.png 0.1 0.15 0.8 0.8 245 122 88 20
colour $work/extragold.png 0.1 0.15 0.8 0.8 255 186 9 12
colour $work/extragold.png 0.36 0.1 0.28 0.04 255 199 38 12
differs $work/boss.png $work/extragold.png 0.36 0.1 0.28 0.04
CHECKS
# Kept beside the unit tests' pictures for a human look.
mkdir -p "$(dirname "$game")/screenshots"
cp "$work/boss.png" "$(dirname "$game")/screenshots/autoplay_boss.png"
cp "$work/extragold.png" "$(dirname "$game")/screenshots/autoplay_extragold.png"
echo "boss_window ok"
