#!/usr/bin/env bash
# The cloud copy on the simulated Android phone, driven through the settings by the built-in
# player: a save writes exactly the record's bytes as the saved game "save_data", a second data
# folder that receives that cloud folder loads the same record, and hostile cloud bytes
# (truncated, flipped, random, a record with impossible values) are refused with the failure
# notice while the local record stays as it was.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
a=$work/a b=$work/b
fail() { echo "cloud.sh: $*" >&2; exit 1; }
run() {  # run FOLDER save|load: one cloud action and no battle; prints the action's line
  "$game" --headless --autoplay --stages 0 --autoplay-cloud "$2" --autoplay-tanks off --simulate-mobile android \
    --data-dir "$1" 2>>"$work/stderr" | grep '"cloud"' || fail "no cloud line from a $2 run in $1"
}

# A record that gives the built-in player nothing to spend on before it reaches the settings.
"$game" save set gem=12345 gear=0 currentStage=40 techUpgradedGemLevel=40 techUpgradedGearLevel=40 \
  --data-dir "$a" >/dev/null
line=$(run "$a" save)
grep -q '"notice":"Popup_Saveok"' <<<"$line" || fail "save did not succeed: $line"
"$game" save export "$work/a.bin" --data-dir "$a" >/dev/null
cmp -s "$a/cloud/save_data" "$work/a.bin" || fail "the saved game is not exactly the record's bytes"
grep -q '^played=[1-9]' "$a/cloud/save_data.meta" || fail "no played time in the metadata: $(cat "$a/cloud/save_data.meta")"
shown_a=$("$game" save show --data-dir "$a")

# Another phone with the same cloud: a load brings the whole record over.
mkdir -p "$b"
cp -r "$a/cloud" "$b/cloud"
line=$(run "$b" load)
grep -q '"notice":"Popup_Loadok"' <<<"$line" || fail "load did not succeed: $line"
[[ $("$game" save show --data-dir "$b") == "$shown_a" ]] || fail "the loaded record differs from the saved one"

# Hostile cloud bytes: each refused, nothing local changes.
shown_b=$("$game" save show --data-dir "$b")
python3 - "$work/a.bin" "$work" <<'PY'
import os, sys
good = open(sys.argv[1], 'rb').read()
out = sys.argv[2]
flipped = bytearray(good)
for i in range(40, len(flipped), 97):
    flipped[i] ^= 0x5A
gem = (12345).to_bytes(4, 'little')
assert good.count(gem) == 1, "the gem count is not unique in the record"
copies = {
    'truncated': good[: len(good) // 2],
    'flipped': bytes(flipped),
    'random': os.urandom(len(good)),
    'impossible': good.replace(gem, (-100).to_bytes(4, 'little', signed=True)),
}
for name, data in copies.items():
    open(os.path.join(out, 'hostile-' + name), 'wb').write(data)
PY
for kind in truncated flipped random impossible; do
  cp "$work/hostile-$kind" "$b/cloud/save_data"
  line=$(run "$b" load)
  grep -q '"notice":"Popup_Loadno"' <<<"$line" || fail "a $kind copy was not refused: $line"
  [[ $("$game" save show --data-dir "$b") == "$shown_b" ]] || fail "a $kind copy changed the local record"
done
grep -q 'cloud copy refused' "$b/quarry-siege.log" || fail "no refusal in the log"
echo "cloud.sh: save, load between two folders, 4 hostile copies refused"
