#!/usr/bin/env bash
# The synthesised sounds beside the game: every clip the code loads by name exists (a misspelt
# name plays nothing and fails nowhere else), effects are short, and nothing comes near full
# scale: effects peak at or below -3 dBFS and music at or below -6 dBFS, so effects over the
# music do not clip.
set -euo pipefail
game=$1
audio=$(dirname "$game")/assets/audio
src=${QS_SOURCE_DIR:?}/src
fail() { echo "sounds: $*" >&2; exit 1; }
[[ -d $audio ]] || fail "no $audio"

names=$(grep -rhoE '"audio/[a-z0-9_]+"' "$src" | sed -E 's/"audio\/([a-z0-9_]+)"/\1/' | sort -u)
[[ -n $names ]] || fail "found no clip names in the sources"
for n in $names; do
  [[ -f $audio/$n.wav || -f $audio/$n.ogg ]] || fail "the code loads audio/$n, which was not made"
done

peak() { sox "$1" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'; }
length() { sox "$1" -n stat 2>&1 | awk '/Length/ {print $3}'; }
for f in "$audio"/*.wav; do
  p=$(peak "$f") l=$(length "$f")
  awk -v p="$p" -v l="$l" 'BEGIN { exit !(p <= 0.708 && l <= 5.0) }' ||
    fail "$(basename "$f"): peak $p, $l s (effects: at most -3 dBFS and 5 s)"
done
for f in "$audio"/*.ogg; do
  p=$(peak "$f") l=$(length "$f")
  awk -v p="$p" -v l="$l" 'BEGIN { exit !(p <= 0.5 && l >= 5.0) }' ||
    fail "$(basename "$f"): peak $p, $l s (music: at most -6 dBFS, a loop of 5 s or more)"
done
echo "sounds ok: $(wc -w <<<"$names") clips named in the code"
