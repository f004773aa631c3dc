#!/usr/bin/env bash
# The tank screens end to end: from a record at stage 20 with 3000 gems the built-in player buys
# the strongest gem tank it can pay for (BattleShip, 2500), fights with it, buys the second
# sub-tank slot with the rest (500) and fills both slots with its strongest other tanks; the
# battle line and the stored record agree, and the record's choices are all usable ones.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "shop: $*" >&2; exit 1; }

data="$work/data"
"$game" save set gem=3000 currentStage=20 --data-dir "$data" >/dev/null || fail "save set failed"
"$game" save set-upgrades 60 60 5 --data-dir "$data" >/dev/null || fail "set-upgrades failed"
"$game" --headless --autoplay --autoplay-special off --stages 1 --seed 3 --data-dir "$data" >"$work/out" 2>/dev/null ||
  fail "the autoplay run failed"
"$game" save show --data-dir "$data" >"$work/show" || fail "save show failed"

python3 - "$work/out" "$work/show" <<'PY' || fail "see above"
import json, sys
battle = [json.loads(l) for l in open(sys.argv[1]) if '"battle"' in l][0]
record = dict(l.split("=", 1) for l in open(sys.argv[2]).read().splitlines() if "=" in l)
assert battle["tank"] == "BattleShip", battle
assert battle["subTanks"] == ["PhotonCruiser", "Frost"], battle
assert record["selectedTankIndex"] == "10", record["selectedTankIndex"]
assert record["isSecondSlotUnlock"] == "true", record
assert (record["firstSubTankIndex"], record["secondSubTankIndex"]) == ("8", "12"), record
unlocked = record["isTankUnlocked"].split(",")
assert unlocked[10] == "true", unlocked
# 3000 gems paid 2500 for the tank and 500 for the slot; what the stage clear brought is left or
# went into research, never below zero.
assert int(record["gem"]) >= 0, record["gem"]
PY
echo "shop ok"
