#!/usr/bin/env bash
# Start-up in a window (Xvfb, Mesa) and headless: the log's line for the lobby taking input comes
# after the game scene is requested, names every load, and shows that the lobby's first frame
# was drawn (its labels rasterised, its icons read, the fonts opened) before input goes to it;
# it is the one start-up report; every named icon is found; the music leaves no decoding
# failure behind.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
fail() { echo "startup_window: $*" >&2; exit 1; }

xvfb-run -a -s '-screen 0 1280x720x24' "$game" --data-dir "$work/window" --quit-after 1.8 >"$work/w.log" 2>&1 ||
  { cat "$work/w.log"; fail "window run"; }
"$game" --headless --data-dir "$work/headless" --quit-after 1.5 >"$work/h.log" 2>&1 ||
  { cat "$work/h.log"; fail "headless run"; }

python3 - "$work" <<'PY'
import re, sys
work = sys.argv[1]
number = r"([0-9.]+)"
pattern = re.compile(
    rf"lobby accepting input at {number} ms; loads {number} ms CPU \({number} ms wall\): configuration {number}, "
    rf"languages {number}, record {number}, scene building {number} \(panels {number}\), scene start {number}, "
    rf"first frame {number}; within them: fonts {number}, sprites {number} \(([0-9]+) files\), text {number} "
    rf"\(([0-9]+) strings\)")
for mode in ("window", "headless"):
    log = open(f"{work}/{mode}/quarry-siege.log").read()
    lines = pattern.findall(log)
    assert len(lines) == 1, (mode, lines)
    assert "lobby taking input" not in log, (mode, "one start-up report, not two")
    # Every icon a panel names is drawn; a picture chosen later is named later, not as "".
    assert "no image file for sprite" not in log, (mode, re.findall(r".*no image file.*", log))
    (lobby, loads, wall, config, languages, record, scene, panels, start, first,
     fonts, sprites, files, text, strings) = map(float, lines[0])
    requested = float(re.search(r"game scene from ([0-9.]+) ms", log).group(1))
    assert lobby > requested, (mode, lobby, requested)
    parts = config + languages + record + scene + start + first
    assert abs(loads - parts) < 0.5, (mode, loads, parts)  # each part printed to 0.1 ms
    assert 0 < panels < scene and config > 0 and scene > 0, (mode, lines[0])
    assert files >= 10, (mode, files)  # the lobby's and the panels' icons
    if mode == "window":
        assert strings >= 20 and text > 0 and fonts > 0, ("the lobby was not drawn before input", lines[0])
        assert "cannot decode" not in log, "a sound failed to decode"
    else:
        assert strings == 0, ("headless runs rasterise no text", lines[0])
PY
echo "startup_window ok"
