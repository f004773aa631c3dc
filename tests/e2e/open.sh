#!/usr/bin/env bash
# --open NAME: every listed screen opens at start-up (headless, the log names it), an unknown
# name is refused with the list's hint, and in a window the opened screen is what the picture
# shows: the pause menu (which stops game time) over where the lobby was, in German too.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
check="python3 $here/png_check.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
fail() { echo "open: $*" >&2; exit 1; }

"$game" --open list >"$work/list"
names=$(awk '{print $1}' "$work/list")
for expected in lobby pause stageclear gameover extragoldclear abilitychoice repair gift popup offline video \
    goldshop goldshopgems boost ticket roulette; do
  grep -qx "$expected" <<<"$names" || fail "--open list lacks $expected"
done
if "$game" --headless --open nosuchscreen 2>"$work/err"; then fail "an unknown screen was accepted"; fi
grep -q "open list" "$work/err" || fail "no hint for an unknown screen: $(cat "$work/err")"

for name in $names; do
  "$game" --headless --data-dir "$work/$name" --open "$name" --quit-after 3 >/dev/null 2>&1 ||
    fail "--open $name failed"
  grep -q -- "--open: $name\$" "$work/$name/quarry-siege.log" || fail "--open $name: the screen did not open"
done

shot() {  # shot NAME LANG: a picture 3 s in
  xvfb-run -a -s '-screen 0 1280x720x24' "$game" --data-dir "$work/w-$1-$2" --lang "$2" --open "$1" \
    --screenshot 3:"$work/$1-$2.png" --quit-after 3 >"$work/w.log" 2>&1 || { cat "$work/w.log"; fail "window --open $1"; }
}
shot lobby en
shot pause de
$check blank-not "$work/pause-de.png"
$check drawn "$work/pause-de.png" 0.15 0.12 0.7 0.75
$check differs "$work/lobby-en.png" "$work/pause-de.png" 0.3 0.3 0.4 0.4
$check colour "$work/pause-de.png" 0.3 0.75 0.4 0.1 247 167 50 60   # the resume control
echo "open ok"
