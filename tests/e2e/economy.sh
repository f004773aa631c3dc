#!/usr/bin/env bash
# Time away and rewarded videos as a player meets them. Start, quit, start again two hours later
# (--clock-offset 7200): the offline gold panel pays two hours of income at the record's stage
# and Gold level (as `balance` gives it) at once, `save show` holds it, and the built-in player
# reports it. On the simulated phone path a failing video shows the network popup and pays
# nothing; a video watched to the end pays and is counted. The built-in player takes the boost's and
# the gold shop's free videos, and the fiftieth view unlocks the video tank when its panel is left.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
fail() { echo "economy: $*" >&2; exit 1; }

leave_and_return() {  # DIR [options of the return...]
  local dir=$1
  shift
  "$game" --headless --data-dir "$dir" --quit-after 2.5 >/dev/null 2>&1 || fail "first start in $dir"
  "$game" --headless --data-dir "$dir" --clock-offset 7200 "$@"
}

# Two hours away, nothing pressed: the panel pays once, at once.
leave_and_return "$work/plain" --quit-after 2.5 >/dev/null 2>&1 || fail "return run"
grep -q "offline: stamp .* (server), .*, 72[0-9][0-9] s away" "$work/plain/quarry-siege.log" ||
  fail "no two-hour reading: $(grep offline: "$work/plain/quarry-siege.log")"
stage=$("$game" save show --data-dir "$work/plain" | sed -n 's/^currentStage=//p')
gold=$("$game" save show --data-dir "$work/plain" | sed -n 's/^unlimitGold=//p')
gold_level=$("$game" save show --data-dir "$work/plain" | sed -n 's/^upgradeLevel=//p' | cut -d, -f3)
[[ $gold_level == 1 ]] || fail "a fresh record's Gold level is 1, not $gold_level"
hour=$("$game" balance stages "$stage" "$stage" | python3 -c '
import sys
rows = [l.rstrip("\n").split("\t") for l in sys.stdin]
print(rows[1][rows[0].index("hour_gold")])')
python3 - "$gold" "$hour" <<'PY' || fail "offline gold $gold is not two hours of $hour (plus the 100 a new record holds)"
import sys
def value(text):
    m, i = text.split(",")
    return float(m) * 1000 ** int(i)
paid, hour = value(sys.argv[1]) - 100, value(sys.argv[2])
assert abs(paid - 2 * hour) <= 0.01 * 2 * hour, (paid, 2 * hour)
PY

# The built-in player reports what it takes; it doubles it with the video (desktop: at once).
leave_and_return "$work/auto" --autoplay --stages 1 --seed 3 >"$work/auto.jsonl" 2>/dev/null || fail "autoplay return"
python3 - "$work/auto.jsonl" <<'PY' || fail "autoplay report: $(cat "$work/auto.jsonl")"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
offline = [l for l in lines if "offline" in l]
assert len(offline) == 1 and set(offline[0]) == {"offline", "offlineGold"}, offline
assert 7200 <= offline[0]["offline"] < 7300, offline
battle = [l for l in lines if "battle" in l][0]
assert battle["videos"] >= 2, battle  # the offline doubling and the result bonus at least
PY

# Simulated phone, the video fails: the network popup, nothing paid, no view counted.
leave_and_return "$work/fail" --autoplay --stages 1 --seed 3 --simulate-mobile android --ad-result fail \
  >"$work/fail.jsonl" 2>/dev/null || fail "failing-video run"
grep -q "offline gold: no video, the network popup is shown and nothing is paid" "$work/fail/quarry-siege.log" ||
  fail "no failure popup for the offline doubling"
grep -qx 'adViewCount=0' <<<"$("$game" save show --data-dir "$work/fail")" || fail "a failed video counted as watched"
python3 - "$work/fail.jsonl" <<'PY' || fail "failing-video report: $(cat "$work/fail.jsonl")"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
battle = [l for l in lines if "battle" in l][0]
assert battle["videos"] == 0, battle
PY

# Simulated phone, videos watched to the end (the countdown panel): paid and counted.
leave_and_return "$work/ok" --autoplay --stages 1 --seed 3 --simulate-mobile ios --ad-result complete \
  >"$work/ok.jsonl" 2>/dev/null || fail "watched-video run"
grep -q "offline gold: video watched, reward paid" "$work/ok/quarry-siege.log" || fail "the doubling video did not pay"
views=$("$game" save show --data-dir "$work/ok" | sed -n 's/^adViewCount=//p')
[[ $views -ge 2 ]] || fail "watched videos not counted: $views"
# The built-in player takes the boost's and the gold shop's free-gem videos too. One view short of
# the video tank's fifty: leaving the boost panel after its video celebrates the tank.
"$game" --headless --data-dir "$work/views" --quit-after 1 >/dev/null 2>&1 || fail "first start in views"
"$game" save set adViewCount=49 --data-dir "$work/views" >/dev/null || fail "save set adViewCount"
"$game" --headless --data-dir "$work/views" --autoplay --stages 1 --seed 3 --simulate-mobile android \
  --ad-result complete >"$work/views.jsonl" 2>/dev/null || fail "video-offers run"
for offer in "gold boost" "free gems"; do
  grep -q "ads: $offer: video watched, reward paid" "$work/views/quarry-siege.log" || fail "no $offer video taken"
done
grep -q "unlocked by the video count" "$work/views/quarry-siege.log" || fail "the fiftieth view unlocked nothing"
"$game" save show --data-dir "$work/views" | grep -q '^isTankUnlocked=true,false,true,' ||
  fail "the video tank is not unlocked: $("$game" save show --data-dir "$work/views" | grep isTankUnlocked)"
python3 - "$work/views.jsonl" <<'PY' || fail "video-offers report: $(cat "$work/views.jsonl")"
import json, sys
battle = [json.loads(l) for l in open(sys.argv[1]) if '"battle"' in l][0]
assert battle["videos"] >= 3, battle  # the boost, the free gems and the result bonus
PY
echo "economy ok"
