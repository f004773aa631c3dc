#!/usr/bin/env bash
# --clock-offset SECONDS: the calendar readings the game stores move by the offset (the lobby's
# free-upgrade time, set at first start to 15 minutes from now), game time does not, and a bad
# value is refused.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "clock_offset: $*" >&2; exit 1; }

run() {  # run DIR [OFFSET]
  "$game" --headless --data-dir "$work/$1" --quit-after 2 ${2:+--clock-offset "$2"} >/dev/null 2>&1 || fail "run $1 failed"
}
run plain
run ahead 172800
run behind -3600
python3 - "$work" <<'PY'
import datetime, re, sqlite3, sys
work = sys.argv[1]
def stored(name):
    db = sqlite3.connect(f"{work}/{name}/settings.db")
    (value,) = db.execute("SELECT value FROM settings WHERE key = 'FreeUpgradeTime'").fetchone()
    return datetime.datetime.strptime(value if isinstance(value, str) else value.decode(), "%Y/%m/%d %H:%M:%S")
def game_seconds(name):
    log = open(f"{work}/{name}/quarry-siege.log").read()
    return re.search(r"headless run: (\d+) frames, ([0-9.]+) s of game time", log).groups()
plain = stored("plain")
for name, offset in (("ahead", 172800), ("behind", -3600)):
    gap = (stored(name) - plain).total_seconds()
    assert abs(gap - offset) < 60, f"{name}: stored time moved {gap} s, not {offset}"
    assert game_seconds(name) == game_seconds("plain"), f"{name}: game time changed"
PY
for bad in abc "" 1e300 nan; do
  if "$game" --headless --clock-offset "$bad" --quit-after 0 >/dev/null 2>&1; then fail "--clock-offset '$bad' accepted"; fi
done
echo "clock_offset ok"
