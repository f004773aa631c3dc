#!/usr/bin/env bash
# The screens that start a battle (--open abilitychoice, bonusability) with the built-in player:
# it leaves the lobby alone until the screen is up, so no lobby panel stays over the battle, and
# the tank fights with the stats the play button would have given it: its gun does damage.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "open_battle: $*" >&2; exit 1; }

for screen in abilitychoice bonusability; do
  "$game" --headless --data-dir "$work/$screen" --open "$screen" --autoplay --stages 1 --seed 3 \
    --autoplay-special off >"$work/$screen.out" 2>&1 || { cat "$work/$screen.out"; fail "$screen run"; }
  python3 - "$screen" "$work/$screen.out" <<'PY' || fail "$screen: $(head -c 600 "$work/$screen.out")"
import json, sys
screen, path = sys.argv[1], sys.argv[2]
lines = [json.loads(l) for l in open(path) if l.startswith("{")]
battle = lines[0]
assert battle["battle"] == 1, battle
assert battle["damage"].get("MainGun", 0) > 0, "the main gun did no damage"
assert battle["eliminated"] >= 10 and battle["wave"] >= 2, "the first wave was not fought"
PY
done
echo "open_battle ok"
