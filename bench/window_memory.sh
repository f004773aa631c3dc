#!/usr/bin/env bash
# bench/window_memory.sh [REAL_SECONDS] [SPEED]: resident size of a long windowed autoplay from a
# new record (default 600 s at --speed 4, so the built-in player goes through several stages;
# the run ends after REAL_SECONDS x SPEED game seconds, so on a loaded machine, where the game
# falls behind its speed, it lasts longer than REAL_SECONDS),
# 1280x720 under Xvfb with Mesa's software rasteriser (LP_NUM_THREADS, default 4). The game's
# frame log samples VmRSS of /proc/self/status every second, with the game's own holders after
# it (heap in use, objects, text cache entries and atlas pages, sprites, GPU meshes, textures);
# this prints, for each minute, the largest resident sample and the holders at the minute's
# last line, to show whether they stay flat, then the peak. GAME=PATH measures another build
# (a copy, so a rebuild during a long run does not touch it), KEEP=DIR keeps the frame log and
# the report. Build with scripts/build release.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
speed=${2:-4}
game=${GAME:-build/release/quarry-siege}
[[ -x $game ]] || { echo "window_memory.sh: no $game; run scripts/build release" >&2; exit 1; }
work=$(mktemp -d)
if [[ -n ${KEEP:-} ]]; then
  mkdir -p "$KEEP"
  trap 'cp "$work"/frames.txt "$work"/report.txt "$KEEP"/ 2>/dev/null; rm -rf "$work"' EXIT
else
  trap 'rm -rf "$work"' EXIT
fi
export SDL_AUDIODRIVER=dummy
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), LP_NUM_THREADS=$LP_NUM_THREADS"
xvfb-run -a -s '-screen 0 1280x720x24' "$game" --autoplay --stages 1000 --speed "$speed" --seed 1 \
  --data-dir "$work" --frame-log "$work/frames.txt" --quit-after $((seconds * speed)) >"$work/report.txt" 2>&1 || true
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "battles played: $(grep -c '"result"' "$work/report.txt" || true)"
# Columns by the header's names (its first word is "#", and two words name each mean-and-worst
# pair): the resident size is the 19th value of a line, two CPU means follow it, then the holders.
awk 'NR == 1 { n = 0; for (i = 23; i <= NF; ++i) names[++n] = $i; next }
  !/^#/ { m = int($1 / 60); if ($19 > peak[m]) peak[m] = $19; if ($19 > all) all = $19; if (m > last) last = m
          line[m] = ""; for (k = 1; k <= n && 21 + k <= NF; ++k) line[m] = line[m] sprintf(" %s %s", names[k], $(21 + k)) }
  END { for (i = 0; i <= last; i++) if (i in peak) printf "  minute %d: %.1f MB%s\n", i + 1, peak[i] / 1024, line[i]
        printf "  peak resident %.1f MB\n", all / 1024 }' "$work/frames.txt"
