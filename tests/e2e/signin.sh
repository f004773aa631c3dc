#!/usr/bin/env bash
# The games service on the simulated phone: a lobby sign-in (--signin ok) switches on the sign-in
# at start-up and catches up on the achievements, kept in the data folder; a sign-in that never
# answers (--signin never) still reaches the lobby at once and reports failure 5 s after it was
# asked; the run's end saves the record and leaves one reminder in the phone's notification log;
# a stage cleared while signed in is on the leaderboard.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "signin: $*" >&2; exit 1; }

"$game" --headless --simulate-mobile android --signin ok --open games --data-dir "$work/phone" --quit-after 3 \
  >/dev/null 2>&1 || fail "the signed-in run failed"
"$game" --headless --simulate-mobile android --signin never --data-dir "$work/phone" --quit-after 7 \
  >/dev/null 2>&1 || fail "the never-answering run failed"
# Back at stage 23, the sign-in at start-up answers and catches up on achievements 1 to 5.
"$game" save set currentStage=23 --data-dir "$work/phone" >/dev/null || fail "save set refused"
"$game" --headless --simulate-mobile android --signin ok --data-dir "$work/phone" --quit-after 2 \
  >/dev/null 2>&1 || fail "the stage-23 run failed"
"$game" --headless --simulate-mobile android --signin never --data-dir "$work/fresh" --quit-after 2 \
  >/dev/null 2>&1 || fail "the run without sign-in failed"
# The built-in player presses the phone lobby's ranking control (signing in), closes the screen
# and clears a stage: the stage reached goes to the leaderboard.
"$game" --headless --autoplay --stages 1 --seed 3 --simulate-mobile android --data-dir "$work/player" \
  >"$work/player.jsonl" 2>/dev/null || fail "the built-in player's run failed"
if "$game" --headless --signin maybe --quit-after 0 >/dev/null 2>&1; then fail "--signin maybe accepted"; fi

python3 - "$work" <<'PY'
import json, re, sqlite3, sys
work = sys.argv[1]
def stored(name, key):
    row = sqlite3.connect(f"{work}/{name}/settings.db").execute("SELECT value FROM settings WHERE key = ?", (key,)).fetchone()
    return None if row is None else int(row[0])
assert stored("phone", "IsAutoSocialAuthenticate") == 1, "the lobby sign-in did not switch on the automatic sign-in"
achievements = json.load(open(f"{work}/phone/games/achievements.json"))
assert "achievement_im_not_gonna_hurt_you_just_gonna_bash_you" in achievements, achievements

runs = open(f"{work}/phone/quarry-siege.log").read().split("InitializeSocialPlatform")
never = runs[-2]
caught_up = json.load(open(f"{work}/phone/games/achievements.json"))
assert len(caught_up) == 5, sorted(caught_up)
assert "Auto Auth" in never, "no sign-in at start-up"
scene = never.find("game scene from")
timeout = re.search(r"sign-in: no answer within 5 s \(asked at ([0-9.]+) s, now ([0-9.]+) s", never)
assert scene >= 0 and timeout, "the lobby or the time-out is missing"
assert scene < timeout.start(), "the lobby waited for the sign-in"
asked, reported = map(float, timeout.groups())
assert 5.0 <= reported - asked < 5.1, f"failure reported {reported - asked} s after the request"
assert "lifecycle: the game quits, record saved" in never

def lobby_ms(log):
    return float(re.search(r"game scene from ([0-9.]+) ms", log).group(1))
fresh = open(f"{work}/fresh/quarry-siege.log").read()
assert "Auto Auth" not in fresh
# Generous: the machine may be loaded; a sign-in that held start-up up would cost seconds.
assert lobby_ms(never) < lobby_ms(fresh) + 1500, (lobby_ms(never), lobby_ms(fresh))

summary = [json.loads(l) for l in open(f"{work}/player.jsonl") if '"summary"' in l][-1]
assert summary["stagesCleared"] == 1, summary
board = json.load(open(f"{work}/player/games/leaderboard.json"))["leaderboard_ranking_board"]
assert board[0]["score"] == summary["finalStage"], (board, summary)

events = [json.loads(line) for line in open(f"{work}/phone/notifications.jsonl")]
assert events[0]["event"] == "channel" and events[0]["id"] == "default_channel", events[0]
last_schedule = max(i for i, e in enumerate(events) if e["event"] == "schedule")
assert events[last_schedule]["in_seconds"] == 14400 and events[last_schedule]["title"], events[last_schedule]
assert all(e["event"] != "cancel_all" for e in events[last_schedule + 1:]), "the last reminder was withdrawn"
PY
echo "signin ok"
