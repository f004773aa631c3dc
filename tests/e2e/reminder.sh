#!/usr/bin/env bash
# The return reminder on the simulated phone, across runs and the calendar clock: leaving
# schedules one for 4 hours later; coming back within 4 hours withdraws it unseen; staying away
# longer finds it shown; with notifications switched off nothing is scheduled.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "reminder: $*" >&2; exit 1; }
log="$work/phone/notifications.jsonl"

run() {  # run CLOCK_OFFSET
  "$game" --headless --simulate-mobile android --data-dir "$work/phone" --clock-offset "$1" --quit-after 2 \
    >/dev/null 2>&1 || fail "the run at offset $1 failed"
  wc -l <"$log"
}
first=$(run 0)
back_soon=$(run 3600)          # one hour later: the reminder is withdrawn unseen
away_long=$(run $((3600 + 14400 + 60)))  # past the second reminder's time
python3 - "$work/phone/settings.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
(kind,) = db.execute("SELECT type FROM settings WHERE key = 'IsBgmMute'").fetchone()
db.execute("INSERT OR REPLACE INTO settings(key, type, value) VALUES ('IsPushOnOff', ?, 0)", (kind,))
db.commit()
PY
switched_off=$(run 20000)

python3 - "$log" "$first" "$back_soon" "$away_long" "$switched_off" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
first, back_soon, away_long, off = map(int, sys.argv[2:])
def run(a, b): return events[a:b]
def kinds(part): return [e["event"] for e in part]
one, two, three, four = run(0, first), run(first, back_soon), run(back_soon, away_long), run(away_long, off)
assert kinds(one)[-1] == "schedule" and one[-1]["in_seconds"] == 14400, one
assert "shown" not in kinds(two), two
assert two[1] == {"event": "cancel_all", "cancelled": 1}, two
assert kinds(three)[0] == "shown" and three[0]["due"] == two[-1]["due"], three
assert three[2] == {"event": "cancel_all", "cancelled": 0}, three
assert "schedule" not in kinds(four), four
PY
echo "reminder ok"
