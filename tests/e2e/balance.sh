#!/usr/bin/env bash
# A maintainer prints the balance curves: full tables with one header row, and a clear
# message with a non-zero exit for a designer's file that does not load.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$game" balance stages 1 5000 >"$work/stages.tsv"
[[ $(wc -l <"$work/stages.tsv") -eq 5001 ]]
head -1 "$work/stages.tsv" | grep -q $'^stage\tcube_hp\tcube_hp_text'
# Every row has as many columns as the header.
awk -F'\t' 'NR == 1 { n = NF } NF != n { exit 1 }' "$work/stages.tsv"

"$game" balance levels 1 2000 >"$work/levels.tsv"
[[ $(wc -l <"$work/levels.tsv") -eq 2001 ]]
tail -1 "$work/levels.tsv" | grep -q $'^2000\t'

"$game" balance --help | grep -q 'total_gold_1000'

printf '<vantor><tank_stat><tank_dmg>ten</tank_dmg></tank_stat></vantor>' >"$work/bad.xml"
if err=$("$game" balance stages 1 2 --tank "$work/bad.xml" 2>&1 >/dev/null); then
  echo "a broken balance file was accepted" >&2
  exit 1
fi
grep -q 'vantor/tank_stat/tank_dmg' <<<"$err"
grep -q '"ten"' <<<"$err"
echo "balance ok"
