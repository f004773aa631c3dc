#!/usr/bin/env bash
# The same seed plays the same battle at any window size: a stage-4 battle from the boss wave
# (which brings the extra gold wave) with seed 3, headless at three window sizes and in a real
# window under Xvfb, reports the same battle line each time.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

battle() {  # name, then extra arguments
  local name=$1
  shift
  "$game" save set-stage 4 --data-dir "$work/$name" >/dev/null
  "$@" --autoplay --stages 1 --seed 3 --start-wave 10 --data-dir "$work/$name" >"$work/$name.out" \
    2>"$work/$name.err" || { cat "$work/$name.err" "$work/$name.out"; exit 1; }
  head -n 1 "$work/$name.out" >"$work/$name.line"
  grep -q '"mode":"extraGold"' "$work/$name.line" || { cat "$work/$name.line"; echo "$name: no extra gold wave" >&2; exit 1; }
}

battle headless "$game" --headless
battle h1920 "$game" --headless --window 1920x1080
battle h1080x2340 "$game" --headless --window 1080x2340
battle window xvfb-run -a -s '-screen 0 1920x1080x24' "$game" --speed 16 --window 1920x1080
for name in h1920 h1080x2340 window; do
  cmp -s "$work/headless.line" "$work/$name.line" || {
    echo "headless: $(cat "$work/headless.line")" >&2
    echo "$name: $(cat "$work/$name.line")" >&2
    exit 1
  }
done
echo "same_seed ok: $(cut -c1-120 "$work/headless.line")"
