#!/usr/bin/env bash
# The built-in player fights a whole battle headless from a fresh data folder: one JSON line per
# battle and a summary line; the same seed gives the same report; the stored record afterwards
# holds the gold the battle paid.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "battle_autoplay: $*" >&2; exit 1; }

run() { "$game" --headless --autoplay --stages 2 --seed 7 --data-dir "$1"; }
run "$work/a" >"$work/a.out" || fail "the autoplay run failed"
run "$work/b" >"$work/b.out" || fail "the second autoplay run failed"

python3 - "$work/a.out" "$work/b.out" <<'PY'
import json, sys
def lines(path):
    return [json.loads(l) for l in open(path) if l.strip()]
a, b = lines(sys.argv[1]), lines(sys.argv[2])
assert len(a) == 3, f"expected 2 battle lines and a summary, got {len(a)}"
summary = a[-1]
for key in ("stagesPlayed", "stagesCleared", "gameOvers", "finalStage", "gold", "gameSeconds", "wallSeconds", "cpuSeconds", "frames"):
    assert key in summary, f"summary lacks {key}"
assert summary["stagesPlayed"] == 2
assert summary["stagesCleared"] + summary["gameOvers"] == 2
assert isinstance(summary["gold"], str)
assert summary["gameSeconds"] > 30 and summary["frames"] > 1000
for battle in a[:-1]:
    assert battle["result"] in ("clear", "gameover"), battle
    assert battle["eliminated"] > 0, battle
    # What fought and who dealt the damage.
    # The player fights with its strongest tank: a new record's PhotonCruiser, or the Sonic once
    # research has drawn its talent.
    assert battle["tank"] in ("PhotonCruiser", "Sonic"), battle
    talents = battle["talents"]
    assert len(talents) == 12 and all(isinstance(t, int) and t >= 0 for t in talents), battle
    assert isinstance(battle["subTanks"], list), battle
    assert battle["abilities"] and all(isinstance(n, str) and n for n in battle["abilities"]), battle
    assert battle["mode"] in ("normal", "extraGold"), battle
    assert (battle["boss"] is not None) == (battle["wave"] >= 10), battle
    damage = battle["damage"]
    assert isinstance(damage["MainGun"], (int, float)) and damage["MainGun"] > 0, battle
    assert all(isinstance(v, (int, float)) and v > 0 for k, v in damage.items() if k != "MainGun"), battle
# Same seed, same record: the same report (wall time aside).
strip = lambda ls: [{k: v for k, v in l.items() if k not in ("wallSeconds", "cpuSeconds")} for l in ls]
assert strip(a) == strip(b), "the same seed gave a different report"
PY

# The record shows the gold the battles paid: above the fresh record's 100, and the summary's.
show=$("$game" save show --data-dir "$work/a")
stored=$(sed -n 's/^unlimitGold=\([0-9.]*\),\([0-9]*\)$/\1 \2/p' <<<"$show")
[[ -n $stored ]] || fail "no gold in the record: $show"
read -r mantissa index <<<"$stored"
python3 -c "import sys; m, i = float('$mantissa'), int('$index'); sys.exit(0 if (i > 0 or m > 100) else 1)" ||
  fail "the record's gold $stored shows nothing paid"
stage=$(sed -n 's/^currentStage=//p' <<<"$show")
final=$(python3 -c "import json; print(json.loads(open('$work/a.out').read().splitlines()[-1])['finalStage'])")
[[ $stage == "$final" ]] || fail "record stage $stage, report $final"
echo "battle_autoplay ok"
