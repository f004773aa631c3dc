#!/usr/bin/env bash
# Every tank type fights a headless battle at a mid stage, from a record that selects it (the
# built-in player keeps the record's choice): the
# battle finishes, the same seed gives the same report, and the report names the tank and shows
# its own shot's damage (the Frost's trail only slows, so its Icicle stands in for it). The same
# with two sub tanks: their damage shows as SubTank and the report lists them.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "tank_types: $*" >&2; exit 1; }

names=(Destroyer DestroyerMk2 Gatling GatlingMk2 Mammoth MammothMk2 Tesla Plasma PhotonCruiser Sonic BattleShip BlazeTank Frost)
unique=("" "" "" "" "" "SwarmMissile" "ElectrickShock" "PlasmaBomb" "PhotolyticLaser ScavengerDrone" "ShockWave"
        "Bombard EnergyCannon" "Blaze" "Icicle")

battle() {  # battle DIR SEED FIELD=VALUE... : one battle from a fresh record with those fields
  local dir=$1 seed=$2
  shift 2
  "$game" save set currentStage=25 "$@" --data-dir "$dir" >/dev/null 2>&1 || fail "save set $* failed"
  "$game" --headless --autoplay --autoplay-tanks off --stages 1 --seed "$seed" --data-dir "$dir" >"$dir.out" || return 1
  head -1 "$dir.out"
}

only() {  # only I...: the isTankUnlocked list with those tanks unlocked (the stage unlocks more)
  local flags=() t
  for t in "${!names[@]}"; do flags+=(false); done
  for t in "$@"; do flags[$t]=true; done
  local IFS=,
  echo "isTankUnlocked=${flags[*]}"
}

for i in "${!names[@]}"; do
  a=$(battle "$work/a$i" $((11 + i)) selectedTankIndex=$i "$(only "$i")") || fail "${names[$i]}: the battle failed"
  b=$(battle "$work/b$i" $((11 + i)) selectedTankIndex=$i "$(only "$i")") || fail "${names[$i]}: the second battle failed"
  python3 - "${names[$i]}" "${unique[$i]}" "$a" "$b" <<'PY' || fail "${names[$i]}: see above"
import json, sys
name, unique, a, b = sys.argv[1], sys.argv[2].split(), json.loads(sys.argv[3]), json.loads(sys.argv[4])
assert a["tank"] == name, (name, a["tank"])
assert a["result"] in ("clear", "gameover"), a
strip = lambda l: {k: v for k, v in l.items() if k not in ("wallSeconds", "cpuSeconds")}
assert strip(a) == strip(b), f"{name}: the same seed gave a different battle"
for source in unique:
    assert a["damage"].get(source, 0) > 0, f"{name}: no {source} damage in {a['damage']}"
assert a["damage"].get("MainGun", 0) > 0, a["damage"]
PY
done

# Sub tanks from the record: a Plasma and a BattleShip beside a Sonic.
line=$(battle "$work/subs" 5 selectedTankIndex=9 isFirstSlotUnlock=true isSecondSlotUnlock=true \
  firstSubTankIndex=7 secondSubTankIndex=10 "$(only 7 9 10)") || fail "the battle with sub tanks failed"
python3 - "$line" <<'PY' || fail "sub tanks: see above"
import json, sys
l = json.loads(sys.argv[1])
assert l["tank"] == "Sonic", l["tank"]
assert l["subTanks"] == ["Plasma", "BattleShip"], l["subTanks"]
assert l["damage"].get("SubTank", 0) > 0, l["damage"]
PY
echo "tank_types ok"
