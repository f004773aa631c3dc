#!/usr/bin/env bash
# The games service's screen in a window (Xvfb, Mesa) on the simulated phone, in several
# languages: a player at stage 23 presses the lobby's ranking control, signs in, the sign-in
# catches up on achievements 1 to 5, and the screen shows them with the stage ranking kept in the
# data folder. The phone's lobby shows the two controls the desktop lobby has not. Pictures are
# kept under build/<preset>/screenshots.
set -euo pipefail
# shellcheck source=window_pictures.sh
source "$(dirname "$0")/window_pictures.sh" games_window "$1"

window() {  # window DIR PNG SECONDS ARGS...
  local dir=$1 png=$2 seconds=$3
  shift 3
  xvfb-run -a -s '-screen 0 1280x720x24' "$game" --data-dir "$dir" --screenshot "$seconds:$png" \
    --quit-after "$seconds" "$@" >"$work/w.log" 2>&1 || { cat "$work/w.log"; fail "$*"; }
  $check blank-not "$png"
}

for lang in en ko th hi de; do
  dir="$work/$lang"
  "$game" save set currentStage=23 --data-dir "$dir" >/dev/null
  mkdir -p "$dir/games"
  cat >"$dir/games/leaderboard.json" <<'JSON'
{"leaderboard_ranking_board": [{"score": 23, "time": "2026/12/24 21:40:12"},
 {"score": 22, "time": "2026/12/24 21:12:55"}, {"score": 21, "time": "2026/12/23 18:02:31"}]}
JSON
  window "$dir" "$work/games-$lang.png" 3 --simulate-mobile android --signin ok --lang "$lang" --open games
  # Unlocked achievements are drawn in green in the right column.
  $check colour "$work/games-$lang.png" 0.52 0.25 0.42 0.6 140 235 140 40 || fail "no unlocked achievement ($lang)"
  cp "$work/games-$lang.png" "$keep/games_$lang.png"
done
window "$work/phone-lobby" "$work/lobby-phone.png" 2 --simulate-mobile android
window "$work/desk-lobby" "$work/lobby-desktop.png" 2
$check differs "$work/lobby-desktop.png" "$work/lobby-phone.png" 0.02 0.25 0.26 0.08 ||
  fail "the phone lobby has no games-service controls"
$check differs "$work/lobby-phone.png" "$work/games-en.png" 0.3 0.3 0.4 0.4
cp "$work/lobby-phone.png" "$keep/games_lobby_phone.png"
echo "games_window ok"
