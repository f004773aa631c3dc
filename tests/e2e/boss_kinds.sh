#!/usr/bin/env bash
# Every boss kind fights its boss wave headless: a record at a stage whose boss wave brings that
# kind (4 Dash, 5 CubeShooter, 10 Chaser, 15 Laser, 20 DropTheCube, 25 Tiny, 30 Absorb, 35 Snake)
# with upgrades that make the fight a real one (hit-point and attack levels whose shot does an
# eighth of the stage's cube hit points, read from the shipped balance through `balance`),
# battles started at the boss wave. Each ends in a
# clear or a game over within a bounded game time, its battle line names the kind, and the same
# seed gives the same battle twice. A boss wave that cannot end is left through the pause menu.
# From stage 6 on the built-in player first plays the day's
# open challenge levels (at most three): the stage's own battle is the first line of mode
# "normal".
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
fail() { echo "boss_kinds: $*" >&2; exit 1; }

# The first level whose gun damage reaches an eighth of stage $1's cube hit points.
level_for() {
  "$game" balance stages "$1" "$1" >"$work/stage.tsv"
  "$game" balance levels 1 5000 >"$work/levels.tsv"
  python3 - "$work/stage.tsv" "$work/levels.tsv" <<'PY'
import csv, sys
stage = next(csv.DictReader(open(sys.argv[1]), delimiter="\t"))
need = float(stage["cube_hp"]) / 8
for row in csv.DictReader(open(sys.argv[2]), delimiter="\t"):
    if float(row["damage"]) >= need:
        print(row["level"])
        break
PY
}

for pair in 4:Dash 5:CubeShooter 10:Chaser 15:Laser 20:DropTheCube 25:Tiny 30:Absorb 35:Snake; do
  stage=${pair%%:*} kind=${pair#*:}
  for run in a b; do
    dir=$work/$kind-$run
    "$game" save set currentStage="$stage" --data-dir "$dir" >/dev/null
    level=$(level_for "$stage")
    [[ -n $level ]] || fail "no level reaches stage $stage's cubes"
    "$game" save set-upgrades "$level" "$level" 5 --data-dir "$dir" >/dev/null
    # The bound: a boss wave that neither side can end would run into it and write no battle line.
    "$game" --headless --autoplay --stages 4 --seed 3 --start-wave 10 --quit-after 3000 --data-dir "$dir" \
      >"$dir.out" || fail "$kind: the run failed"
  done
  python3 - "$kind" "$stage" "$work/$kind-a.out" "$work/$kind-b.out" <<'PY' || fail "$kind: see above"
import json, sys
kind, stage, a, b = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
la, lb = ([json.loads(l) for l in open(p) if l.strip()] for p in (a, b))
battles = [l for l in la if "battle" in l]
normal = [i for i, l in enumerate(battles) if l["mode"] != "special"]
assert normal, f"{kind}: no battle of the stage within the bound: {la}"
i = normal[0]
line = battles[i]
took = line["gameSeconds"] - (battles[i - 1]["gameSeconds"] if i > 0 else 0.0)
assert line["stage"] == stage and line["wave"] == 10, line
assert line["boss"] == kind, f"the boss wave of stage {stage} brought {line['boss']}, not {kind}"
assert line["result"] in ("clear", "gameover"), line
assert took < 900, f"{kind}: the boss wave took {took} game s"
strip = lambda ls: [{k: v for k, v in l.items() if k not in ("wallSeconds", "cpuSeconds")} for l in ls]
assert strip(la) == strip(lb), f"{kind}: the same seed gave another battle:\n{la}\n{lb}"
print(f"  {kind}: {line['result']} after {took:.0f} game s")
PY
done

# --boss brings one kind to any stage's boss wave (here stage 50, where the kind is drawn; the
# challenge levels keep their own bosses).
dir=$work/forced
"$game" save set currentStage=50 --data-dir "$dir" >/dev/null
"$game" save set-upgrades 125 110 91 --data-dir "$dir" >/dev/null
"$game" --headless --autoplay --stages 4 --seed 1 --start-wave 10 --boss Snake --quit-after 3000 --data-dir "$dir" \
  >"$dir.out" || fail "--boss: the run failed"
python3 -c "import json,sys; ls=[json.loads(l) for l in open('$dir.out') if '\"battle\"' in l]; ls=[l for l in ls if l['mode'] != 'special']; sys.exit(0 if ls and all(l['boss']=='Snake' for l in ls) else 1)" ||
  fail "--boss Snake brought $(head -1 "$dir.out")"
"$game" --boss Nobody --headless 2>/dev/null && fail "--boss took an unknown kind"

# A boss wave neither side can end: far too little attack for stage 30 and hit points enough to
# outlast the Absorb boss, whose children heal it. The built-in player gives the battle up through
# the pause menu once the boss wave has run the limit, says so in the log and in its line, is paid
# nothing for it, and goes on to the next battle.
dir=$work/stalled
"$game" save set currentStage=30 --data-dir "$dir" >/dev/null
"$game" save set-upgrades 400 30 5 --data-dir "$dir" >/dev/null
"$game" --headless --autoplay --stages 2 --seed 1 --start-wave 10 --autoplay-special off --autoplay-boss-limit 60 \
  --quit-after 3000 --data-dir "$dir" >"$dir.out" || fail "stalled boss wave: the run failed"
python3 - "$dir.out" <<'PY' || fail "stalled boss wave: see above"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
battles = [l for l in lines if "battle" in l]
summary = lines[-1]
assert len(battles) == 2 and summary.get("summary"), f"the run did not end after two battles: {lines}"
for b in battles:
    assert (b["result"], b["stage"], b["wave"], b["boss"]) == ("quit", 30, 10, "Absorb"), b
    assert 60 <= b["bossSeconds"] < 61, b
    assert b["paidGold"] == "0", b
assert battles[0]["gold"] == battles[1]["gold"], "leaving a battle changed the gold"
assert (summary["quits"], summary["gameOvers"], summary["stagesCleared"]) == (2, 0, 0), summary
PY
[[ $(grep -c "autoplay: leaving the battle at stage 30: the Absorb boss wave has run" "$dir/quarry-siege.log") == 2 ]] ||
  fail "stalled boss wave: leaving was not logged twice"
echo "boss_kinds ok"
