#!/usr/bin/env bash
# bench/window_memory.sh [REAL_SECONDS] [SPEED]: resident size of a long windowed autoplay from a
# new record (default 600 s at --speed 4, so the built-in player goes through several stages),
# 1280x720 under Xvfb with Mesa's software rasteriser (LP_NUM_THREADS, default 4). The game's
# frame log samples VmRSS of /proc/self/status every second; this prints the peak, and the
# largest sample of each minute, to show whether it stays flat. Build with scripts/build release.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
speed=${2:-4}
game=build/release/quarry-siege
[[ -x $game ]] || { echo "window_memory.sh: no $game; run scripts/build release" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), LP_NUM_THREADS=$LP_NUM_THREADS"
xvfb-run -a -s '-screen 0 1280x720x24' "$game" --autoplay --stages 1000 --speed "$speed" --seed 1 \
  --data-dir "$work" --frame-log "$work/frames.txt" --quit-after $((seconds * speed)) >"$work/report.txt" 2>&1 || true
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "battles played: $(grep -c '"result"' "$work/report.txt" || true)"
awk '!/^#/ { m = int($1 / 60); if ($19 > peak[m]) peak[m] = $19; if ($19 > all) all = $19; if (m > last) last = m }
  END { for (i = 0; i <= last; i++) if (i in peak) printf "  minute %d: %.1f MB\n", i + 1, peak[i] / 1024
        printf "  peak resident %.1f MB\n", all / 1024 }' "$work/frames.txt"
