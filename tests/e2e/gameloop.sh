#!/usr/bin/env bash
# The whole game loop from a fresh data folder: the built-in player plays six stages headless
# (stage 3, stage 4 with the extra gold wave after it, then on), buying upgrades in the lobby
# between battles. The stored record afterwards shows the progress: the stage raised by the
# stages cleared, upgrades bought, and gears the extra gold wave paid.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "gameloop: $*" >&2; exit 1; }

# A fresh record starts at stage 3.
fresh_stage=3

"$game" --headless --autoplay --stages 6 --seed 3 --data-dir "$work/data" >"$work/out" ||
  fail "the autoplay run failed"
summary=$(tail -1 "$work/out")
read -r played cleared < <(python3 -c '
import json, sys
s = json.loads(sys.argv[1])
assert s.get("summary"), s
print(s["stagesPlayed"], s["stagesCleared"])' "$summary") || fail "no summary line: $summary"
[[ $played == 6 ]] || fail "played $played stages, asked for 6"
# Stages 3 and 4 are within a new player's reach; clearing both leads through the extra gold wave.
(( cleared >= 2 )) || fail "the built-in player did not get past stage 4: $summary"

show=$("$game" save show --data-dir "$work/data") || fail "save show failed"
field() { sed -n "s/^$1=//p" <<<"$show"; }

stage=$(field currentStage)
[[ $stage == $((fresh_stage + cleared)) ]] ||
  fail "record stage $stage, expected $fresh_stage + $cleared cleared"

IFS=, read -r -a levels <<<"$(field upgradeLevel)"
(( ${#levels[@]} >= 3 )) || fail "upgrade levels missing: $(field upgradeLevel)"
for i in 0 1 2; do
  (( levels[i] > 1 )) || fail "upgrade $i still at level ${levels[i]}: $(field upgradeLevel)"
done

# The extra gold wave after stage 4 ran (the gears it pays depend on how many the tank caught,
# and research spends gears as they come, so the record's count proves nothing); research never
# draws more often than the stages reached allow.
gear=$(field gear)
grep -q 'extra gold wave after stage 4: paid' "$work/data/quarry-siege.log" || fail "no extra gold wave after stage 4"
(( $(field techUpgradedGearLevel) <= stage && $(field techUpgradedGemLevel) <= stage )) ||
  fail "more research draws than stages: $(field techUpgradedGearLevel), $(field techUpgradedGemLevel) at stage $stage"
echo "gameloop ok: $cleared of 6 cleared, stage $stage, levels $(field upgradeLevel), gears $gear"
