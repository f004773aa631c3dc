#!/usr/bin/env bash
# --autoplay-abilities: the built-in player's picks follow the policy (a wanted name is taken
# whenever it is offered, so it is picked sooner than by the default first-card policy;
# random picks repeat with the seed; greedy weighs the cards and picks otherwise than first); an
# unknown name is refused before anything runs. The battle line reports the boss wave's length
# and the tank's lowest hit points.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "autoplay_abilities: $*" >&2; exit 1; }

run() {  # run NAME POLICY
  "$game" --headless --autoplay --stages 1 --seed 11 --data-dir "$work/$1" ${2:+--autoplay-abilities "$2"} \
    >"$work/$1.out" || fail "run $1 failed"
}
run default ""
run first first
run wanted BackShot,Shield
run random random
run random2 random
run greedy greedy
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
picks = lambda name: json.loads(open(f"{work}/{name}.out").readline())["abilities"]
assert picks("default") == picks("first"), "first is not the default"
# Taken whenever offered: both listed names are picked, and sooner than the first card brings them.
listed = ("BackShot", "Shield")
when = lambda ps: sum(ps.index(n) if n in ps else len(ps) for n in listed)
assert all(n in picks("wanted") for n in listed), picks("wanted")
assert when(picks("wanted")) < when(picks("first")), (picks("wanted"), picks("first"))
assert picks("random") == picks("random2"), "random picks differ for the same seed"
assert picks("random") != picks("first"), "random picked like first"
assert picks("greedy") != picks("first"), "greedy picked like first"
for name in ("first", "greedy"):
    line = json.loads(open(f"{work}/{name}.out").readline())
    assert 0.0 <= line["lowestHp"] <= 1.0, line["lowestHp"]
    if line["wave"] >= 10:
        assert line["bossSeconds"] > 0, line
PY
if "$game" --headless --autoplay --autoplay-abilities Heal,Nonsense --data-dir "$work/bad" 2>"$work/err"; then
  fail "an unknown ability name was accepted"
fi
grep -q "'Nonsense' is not an ability name" "$work/err" || fail "message: $(cat "$work/err")"
[[ ! -e $work/bad ]] || fail "a refused run touched its data folder"
echo "autoplay_abilities ok"
