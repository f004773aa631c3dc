#!/usr/bin/env bash
# The screens the settings lead to, in a window (Xvfb, Mesa) in several languages: the settings
# on a European network (the consent link and the social page's link beside the cloud section),
# the support-reward popup, the consent screen, the how-to-play pages and the first-launch terms. Each picture is drawn
# and differs from the lobby; they are kept under build/<preset>/screenshots.
set -euo pipefail
# shellcheck source=window_pictures.sh
source "$(dirname "$0")/window_pictures.sh" settings_window "$1"

# A European player who agreed once: the built-in player agrees at the launch screen, then looks
# through the settings, every how-to-play page and the support popup.
agreed="$work/agreed"
"$game" --headless --data-dir "$agreed" --country de --autoplay --autoplay-settings on --quit-after 100 \
  >"$work/tour.jsonl" 2>/dev/null || fail "agreeing run"
grep -q "consent: agreed" "$agreed/quarry-siege.log" || fail "the built-in player did not agree to the consent"
grep -qx '{"settingsTour":{"pages":4,"support":true}}' "$work/tour.jsonl" || fail "the tour: $(cat "$work/tour.jsonl")"

shot() {  # shot SCREEN LANG: a picture of --open SCREEN on that agreed record
  local dir="$work/$1-$2"
  cp -r "$agreed" "$dir"
  xvfb-run -a -s '-screen 0 1280x720x24' "$game" --data-dir "$dir" --lang "$2" --country de --open "$1" \
    --screenshot "2.5:$work/$1-$2.png" --quit-after 2.5 >"$work/w.log" 2>&1 || { cat "$work/w.log"; fail "--open $1 --lang $2"; }
  $check blank-not "$work/$1-$2.png"
  cp "$work/$1-$2.png" "$keep/settings_$1_$2.png"
}
shot lobby en
for lang in en de th; do
  shot settings "$lang"
  shot support "$lang"
done
for lang in en fr ja; do
  shot consent "$lang"
  shot tutorial "$lang"
done
shot tutorial hi
for lang in en ko; do
  shot terms "$lang"
done
for name in settings support consent tutorial terms; do
  $check differs "$work/lobby-en.png" "$work/$name-en.png" 0.35 0.35 0.3 0.3
done
echo "settings_window ok"
