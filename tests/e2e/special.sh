#!/usr/bin/env bash
# The daily challenge end to end: from a record at stage 16 the built-in player plays the three
# levels and is paid each level's gears; the same day a second run finds no free level, while a
# run a day later finds all three free again.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "special: $*" >&2; exit 1; }

data="$work/data"
"$game" save set-stage 16 --data-dir "$data" >/dev/null || fail "set-stage failed"
"$game" save set-upgrades 250 250 10 --data-dir "$data" >/dev/null || fail "set-upgrades failed"
# Research used up at this stage: the gears the lines show are the levels' pay alone.
"$game" save set techUpgradedGearLevel=16 techUpgradedGemLevel=16 --data-dir "$data" >/dev/null || fail "save set failed"
run() { "$game" --headless --autoplay --seed 3 --data-dir "$data" "$@" 2>>"$work/log"; }

run --stages 3 >"$work/first.out" || fail "the first run failed"
run --stages 1 >"$work/second.out" || fail "the second run failed"
"$game" save show --data-dir "$data" >"$work/show.txt" || fail "save show failed"
run --stages 1 --clock-offset 86400 >"$work/nextday.out" || fail "the next day's run failed"

python3 - "$work" "${QS_SOURCE_DIR:-.}/assets/ConfigData/vantor_tank.xml" <<'PY'
import json, os, sys, xml.etree.ElementTree as ET
work, xml = sys.argv[1], sys.argv[2]
def lines(name):
    return [json.loads(l) for l in open(os.path.join(work, name)) if l.strip() and '"battle"' in l]
mode = ET.parse(xml).getroot().find("challenge_mod")
reward = {lvl: int(mode.find(f"Difficult_{lvl.lower()}_reward").text) for lvl in ("Easy", "Normal", "Hard")}

first = lines("first.out")
assert [b.get("mode") for b in first] == ["special"] * 3, first
assert [b["level"] for b in first] == ["Easy", "Normal", "Hard"], first
gear = 10  # a new record's gears
for b in first:
    assert b["result"] == "clear", f"the strong tank lost a special level: {b}"
    assert b["gear"] - gear == reward[b["level"]], f"{b['level']} paid {b['gear'] - gear} gears"
    assert b["paidGold"] == "0", "a special run paid gold"
    gear = b["gear"]

second = lines("second.out")
assert len(second) == 1 and second[0].get("mode") != "special", f"a cleared level was free again: {second}"

show = dict(l.split("=", 1) for l in open(os.path.join(work, "show.txt")).read().splitlines() if "=" in l)
assert show["specialModeClearCount"] == "3", show["specialModeClearCount"]
assert show["currentStage"] == str(16 + second[0]["result"].count("clear")), "special runs moved the stage"

nextday = lines("nextday.out")
assert nextday and nextday[0].get("mode") == "special" and nextday[0]["level"] == "Easy", \
    f"a day later the first level was not free again: {nextday}"
PY
