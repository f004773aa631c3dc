#!/usr/bin/env bash
# The bonus-ability offer of a battle after a lost one, taken by the built-in player on the
# simulated phone: a completed video grants the ability once and counts one view; a failing
# video counts nothing and grants nothing, and the battle still goes on.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
fail() { echo "bonus_ability: $*" >&2; exit 1; }

for result in complete fail; do
  dir="$work/$result"
  "$game" --headless --data-dir "$dir" --open bonusability --autoplay --stages 1 --seed 3 \
    --autoplay-special off --autoplay-tanks off --simulate-mobile android --ad-result "$result" \
    --quit-after 8 >/dev/null 2>&1 || fail "$result run"
  log="$dir/quarry-siege.log"
  grep -q "bonus ability offered" "$log" || fail "$result: no offer"
  granted=$(grep -c "bonus ability granted" "$log" || true)
  views=$("$game" save show --data-dir "$dir" | sed -n 's/^adViewCount=//p')
  if [[ $result == complete ]]; then
    [[ $granted == 1 && $views == 1 ]] || fail "complete: granted $granted times, $views views"
  else
    [[ $granted == 0 && $views == 0 ]] || fail "fail: granted $granted times, $views views"
    grep -q "network popup" "$log" || fail "fail: no network popup"
  fi
done
