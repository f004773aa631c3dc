#!/usr/bin/env bash
# `quarry-siege save show|export|import|set-stage` as a maintainer uses it: records written by the .NET
# runtime (mono) import, show and export; damaged files are refused and change nothing; every
# command works on the folder --data-dir names.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
a=$work/a b=$work/b
mkdir -p "$a" "$b"

fail() { echo "save.sh: $*" >&2; exit 1; }

# An empty folder shows what a new player starts with, and has nothing to export.
show=$("$game" save show --data-dir "$a" 2>/dev/null)
grep -qx 'currentStage=3' <<<"$show" || fail "new record not shown: $show"
grep -qx 'unlimitGold=100,0' <<<"$show" || fail "gold form: $show"
grep -qx 'isTankUnlocked=true,false,false,false,false,false,false,false,true,false,false,true,true' <<<"$show" \
  || fail "tanks form: $show"
[[ $(wc -l <<<"$show") -eq 31 ]] || fail "expected 31 member lines"
if "$game" save export "$work/none.bin" --data-dir "$a" 2>/dev/null; then fail "exported a record that does not exist"; fi
[[ -z $(ls -A "$a") ]] || fail "looking at an empty folder wrote into it: $(ls -A "$a")"

# A record written by the .NET runtime imports and shows repaired.
mcs -nologo -out:"$work/QuarrySiegeSave.exe" "$QS_SOURCE_DIR/tests/interop/SaveReference.cs"
mono "$work/QuarrySiegeSave.exe" write values "$work/values.bin"
"$game" save import "$work/values.bin" --data-dir "$a" >/dev/null
show=$("$game" save show --data-dir "$a")
for line in 'gem=7777' 'currentStage=57' 'unlimitGold=123.400002,3' 'remainTripleTime=0.100000001' \
            'isFirstSlotUnlock=true' 'talentLevelList=3,1,4,1,5,0,2,5,2,1,3,1' 'secondSubTankIndex=12'; do
  grep -qx "$line" <<<"$show" || fail "missing '$line' in: $show"
done

# Export gives the raw bytes; importing them elsewhere gives the same record.
"$game" save export "$work/out.bin" --data-dir "$a" >/dev/null
[[ $(head -c 1 "$work/out.bin" | od -An -tx1 | tr -d ' ') == 00 ]] || fail "export is not raw record bytes"
"$game" save import "$work/out.bin" --data-dir "$b" >/dev/null
[[ $("$game" save show --data-dir "$b") == "$show" ]] || fail "export/import changed the record"
theirs=$(mono "$work/QuarrySiegeSave.exe" read "$work/out.bin") || fail "the runtime cannot read our export"
grep -qx 'gem=7777' <<<"$theirs" || fail "the runtime reads our export differently: $theirs"

# Damaged files are refused with a reason and a non-zero status; the stored record stays.
head -c 700 "$work/out.bin" >"$work/truncated.bin"
printf 'not a record' >"$work/garbage.bin"
head -c 100000 /dev/zero >"$work/huge.bin"
for bad in truncated garbage huge missing; do
  if err=$("$game" save import "$work/$bad.bin" --data-dir "$a" 2>&1 >/dev/null); then fail "$bad was accepted"; fi
  grep -q 'refused\|cannot read' <<<"$err" || fail "$bad: no reason given: $err"
  [[ $("$game" save show --data-dir "$a") == "$show" ]] || fail "$bad changed the stored record"
done

# Importing over an unreadable stored record keeps that record's text under a backup key.
"$game" save import "$work/out.bin" --data-dir "$b" >/dev/null
sqlite3 "$b/settings.db" "UPDATE settings SET value = 'damaged!' WHERE key = 'GameData';"
if "$game" save show --data-dir "$b" >/dev/null 2>&1; then fail "an unreadable record was shown"; fi
"$game" save import "$work/out.bin" --data-dir "$b" | grep -q 'kept under' || fail "no word of the kept record"
kept=$(sqlite3 "$b/settings.db" "SELECT value FROM settings WHERE key LIKE 'GameData.corrupt.%';")
[[ $kept == 'damaged!' ]] || fail "the unreadable record was not kept: '$kept'"

# set-stage changes the stage alone, starts a record where there is none, refuses bad stages
# and leaves an unreadable stored record alone.
"$game" save set-stage 50 --data-dir "$a" >/dev/null
staged=$("$game" save show --data-dir "$a")
[[ $staged == "${show/currentStage=$(grep -o 'currentStage=[0-9]*' <<<"$show" | cut -d= -f2)/currentStage=50}" ]] ||
  fail "set-stage changed more than the stage"
"$game" save set-stage 20 --data-dir "$work/fresh" >/dev/null
grep -qx 'currentStage=20' <<<"$("$game" save show --data-dir "$work/fresh")" || fail "set-stage on a new folder"
for bad in 0 -3 abc 12x 10000001 99999999999; do
  if "$game" save set-stage "$bad" --data-dir "$a" >/dev/null 2>&1; then fail "stage '$bad' was accepted"; fi
done
[[ $("$game" save show --data-dir "$a") == "$staged" ]] || fail "a refused stage changed the record"
sqlite3 "$b/settings.db" "UPDATE settings SET value = 'damaged!' WHERE key = 'GameData';"
if "$game" save set-stage 5 --data-dir "$b" >/dev/null 2>&1; then fail "set-stage over an unreadable record"; fi
[[ $(sqlite3 "$b/settings.db" "SELECT value FROM settings WHERE key = 'GameData';") == 'damaged!' ]] ||
  fail "set-stage overwrote an unreadable record"

# set-upgrades changes the three levels alone and refuses levels below 1 or too many words.
"$game" save set-upgrades 40 35 12 --data-dir "$a" >/dev/null
upgraded=$("$game" save show --data-dir "$a")
[[ $upgraded == "${staged/$(grep -o '^upgradeLevel=.*' <<<"$staged")/upgradeLevel=40,35,12}" ]] ||
  fail "set-upgrades changed more than the levels"
for bad in "0 1 1" "1 x 1" "1 1"; do
  # shellcheck disable=SC2086
  if "$game" save set-upgrades $bad --data-dir "$a" >/dev/null 2>&1; then fail "levels '$bad' were accepted"; fi
done
[[ $("$game" save show --data-dir "$a") == "$upgraded" ]] || fail "refused levels changed the record"

# set FIELD=VALUE changes just the named members; the changed record exports and imports back.
"$game" save set gem=777 unlimitGold=3.25,2 talentLevelList=1,0,0,0,0,0,0,0,0,0,0,0 --data-dir "$a" >/dev/null
set_show=$("$game" save show --data-dir "$a")
expected=$(sed -e 's/^gem=.*/gem=777/' -e 's/^unlimitGold=.*/unlimitGold=3.25,2/' \
  -e 's/^talentLevelList=.*/talentLevelList=1,0,0,0,0,0,0,0,0,0,0,0/' <<<"$upgraded")
[[ $set_show == "$expected" ]] || fail "save set changed something else: $(diff <(echo "$expected") <(echo "$set_show"))"
"$game" save export "$work/set.bin" --data-dir "$a" >/dev/null
"$game" save import "$work/set.bin" --data-dir "$work/set-copy" >/dev/null
[[ $("$game" save show --data-dir "$work/set-copy") == "$set_show" ]] || fail "the set record did not travel whole"
set +e
"$game" save set gem=-4 --data-dir "$a" >/dev/null 2>&1; [[ $? -eq 1 ]] || fail "save set of an impossible value"
"$game" save set gem --data-dir "$a" >/dev/null 2>&1; [[ $? -eq 2 ]] || fail "save set without a value"
"$game" save set gem=1 --data-dir "$b" >/dev/null 2>&1; [[ $? -eq 1 ]] || fail "save set over an unreadable record"
set -e
[[ $("$game" save show --data-dir "$a") == "$set_show" ]] || fail "a refused save set changed the record"

# Unknown words get the usage and status 2.
set +e
"$game" save frobnicate --data-dir "$a" >/dev/null 2>&1
[[ $? -eq 2 ]] || fail "usage status"
set -e
echo "save ok"
