#!/usr/bin/env bash
# bench/render_demo.sh [GAME] [SECONDS]: the demo (500 cubes, ~300 particles, the UI panel)
# at 1280x720 under Xvfb with Mesa's software rasteriser, once per rasteriser thread count.
# Prints frames per second and the main thread's time per frame: update, draw submission
# (wall and CPU) and present (waiting for the rasteriser). Build with scripts/build release.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/quarry-siege}
seconds=${2:-10}
export SDL_AUDIODRIVER=dummy
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for threads in 2 8 15; do
  line=$(LP_NUM_THREADS=$threads xvfb-run -a -s '-screen 0 1280x720x24' \
    "$game" --demo --window 1280x720 --quit-after "$seconds" 2>&1 | grep -o 'frames .*')
  echo "LP_NUM_THREADS=$threads: $line"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
