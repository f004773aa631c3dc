#!/usr/bin/env bash
# Headless battles at stage 12 (every ability unlocked) with abilities taken at random: every
# picked ability that deals damage shows damage above 0 under its own name in the battle's JSON
# line, the same seed gives the same battle, and over these seeds every common ability is picked.
# The Destroyer fights (--autoplay-tanks off), so no tank brings abilities of its own.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "abilities: $*" >&2; exit 1; }

seeds="1 2 3 4 5 6 7 8 9 10 11 12"
for seed in $seeds; do
  "$game" save set-stage 12 --data-dir "$work/$seed" >/dev/null || fail "save set-stage failed"
  "$game" save set-upgrades 15 15 1 --data-dir "$work/$seed" >/dev/null || fail "save set-upgrades failed"
  "$game" --headless --autoplay --autoplay-abilities random --autoplay-special off --autoplay-tanks off --stages 2 --seed "$seed" --data-dir "$work/$seed" \
    >"$work/$seed.out" || fail "seed $seed: the run failed"
done
"$game" save set-stage 12 --data-dir "$work/again" >/dev/null
"$game" save set-upgrades 15 15 1 --data-dir "$work/again" >/dev/null
"$game" --headless --autoplay --autoplay-abilities random --autoplay-special off --autoplay-tanks off --stages 2 --seed 3 --data-dir "$work/again" >"$work/again.out" ||
  fail "the repeated run failed"

python3 - "$work" $seeds <<'PY'
import json, sys
work, seeds = sys.argv[1], sys.argv[2:]
damaging = {"Mine", "MinigunDrone", "RadiationBulletDrone", "Shuriken", "RevolveShuriken", "BouncingShuriken",
            "GuardianTurret", "FlameNova", "Icicle", "ThunderStorm"}
common = {"MultiShot", "DoubleShot", "SideShot", "BackShot", "Furry", "PiercingShot", "AttackUp", "Critical",
          "AttackSpeedUp", "Heal", "SpeedUp", "BigSizeBullet", "Mine", "MinigunDrone", "RadiationBulletDrone",
          "Shield", "LightningShield", "Shuriken", "RevolveShuriken", "BouncingShuriken", "GuardianTurret",
          "EscapeSystem", "Frenzy", "Rampage", "FlameNova", "Icicle", "ThunderStorm"}
def battles(path):
    return [j for j in (json.loads(l) for l in open(path) if l.strip()) if not j.get("summary")]
picked = set()
dealt = set()
# A mine lies where the tank dropped it and the built-in player keeps away from cubes, so in a
# battle its mines may all age out untouched: mines must hit in some battle, the others in each.
sometimes = {"Mine"}
for seed in seeds:
    for b in battles(f"{work}/{seed}.out"):
        picked |= set(b["abilities"])
        for name in b["abilities"]:
            assert name in common, (seed, name)
            if b["damage"].get(name, 0) > 0:
                dealt.add(name)
            elif name in damaging and name not in sometimes:
                assert False, f"seed {seed}: {name} picked but dealt no damage: {b}"
        unpicked = set(b["damage"]) - set(b["abilities"]) - {"MainGun"}
        assert not unpicked, f"seed {seed}: damage from abilities not picked: {unpicked}"
assert damaging <= dealt, f"never dealt damage: {sorted(damaging - dealt)}"
missing = common - picked
assert not missing, f"never picked over the seeds: {sorted(missing)}"
strip = lambda bs: [{k: v for k, v in b.items() if k not in ("wallSeconds", "cpuSeconds")} for b in bs]
assert strip(battles(f"{work}/3.out")) == strip(battles(f"{work}/again.out")), "same seed, different battle"
print(f"abilities ok: {len(picked)} abilities picked over {len(seeds)} seeds")
PY
