#!/usr/bin/env bash
# The settings' cloud section on the simulated phone, in a window (Xvfb, Mesa) in several
# languages: signed in with a copy in the cloud (its time and both buttons), and signed out (the
# sign-in button) on Android and iOS. Each picture is drawn, the two states differ in the
# section, and the pictures are kept under build/<preset>/screenshots.
set -euo pipefail
# shellcheck source=window_pictures.sh
source "$(dirname "$0")/window_pictures.sh" cloud_window "$1"

# Signed in once (so start-up signs in again) with a copy saved.
saved="$work/saved"
# grep reads to the end: with -q it stops at the match, and the line after it would end the game by SIGPIPE.
"$game" --headless --autoplay --stages 0 --autoplay-cloud save --simulate-mobile android --data-dir "$saved" \
  2>/dev/null | grep '"notice":"Popup_Saveok"' >/dev/null || fail "the saving run"

shot() {  # shot NAME FOLDER PHONE LANG
  local dir="$work/$1-$4"
  if [[ -n $2 ]]; then cp -r "$2" "$dir"; else mkdir -p "$dir"; fi
  xvfb-run -a -s '-screen 0 1280x720x24' "$game" --data-dir "$dir" --simulate-mobile "$3" --lang "$4" \
    --open settings --screenshot "2.5:$work/$1-$4.png" --quit-after 2.5 >"$work/w.log" 2>&1 \
    || { cat "$work/w.log"; fail "$1 --lang $4"; }
  $check blank-not "$work/$1-$4.png"
  cp "$work/$1-$4.png" "$keep/cloud_$1_$4.png"
}
for lang in en ko th; do shot signedin "$saved" android "$lang"; done
for lang in en ja; do shot signedout "" android "$lang"; done
shot signedout-ios "" ios en
grep -q "GetIsGameData Status : Success" "$work/signedin-en/quarry-siege.log" || fail "start-up found no copy"
# The cloud column: the time and two buttons against one sign-in button.
$check differs "$work/signedin-en.png" "$work/signedout-en.png" 0.56 0.35 0.28 0.3
echo "cloud_window ok"
