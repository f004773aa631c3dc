#!/usr/bin/env bash
# The support reward as a player meets it, against a small HTTP server this script starts on
# 127.0.0.1 (--server-url points the game's network endpoints at it): the popup over the settings
# (--open support), the built-in player presses Claim once and reports the answer. "25" grants
# 25 gems once (the server was asked once, and `save show` holds them); garbage, a huge body and
# a negative number grant nothing; a server that never answers holds nothing up: the game scene
# comes as fast as without one and the time-outs are logged.
set -euo pipefail
game=$1
work=$(mktemp -d)
server=
stop_server() { if [[ -n $server ]]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; server=; fi; }
trap 'stop_server; [[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
fail() { echo "support: $*" >&2; exit 1; }

start_server() {  # MODE: every request is answered so; sets $port, logs requests to $work/MODE.requests
  rm -f "$work/port"
  python3 - "$1" "$work" <<'PY' &
import http.server, os, sys, time
mode, work = sys.argv[1], sys.argv[2]
bodies = {"25": "25", "garbage": "<html>no reward here</html>", "negative": "-25", "huge": "9" * 300000}
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode(errors="replace")
        with open(os.path.join(work, mode + ".requests"), "a") as log:
            log.write(f"{self.command} {self.path} {body}\n")
        if mode == "silent":
            time.sleep(60)
            return
        data = bodies[mode].encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
    do_GET = do_POST = answer
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(os.path.join(work, "port.tmp"), "w") as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(work, "port.tmp"), os.path.join(work, "port"))
server.serve_forever()
PY
  server=$!
  for _ in $(seq 100); do [[ -f $work/port ]] && break; sleep 0.05; done
  [[ -f $work/port ]] || fail "the test server did not start"
  port=$(cat "$work/port")
}

claim() {  # MODE: one run with the popup open and the built-in player claiming; prints its report
  local dir="$work/$1"
  # No gem draw at research (one made already at stage 1; the run ends at the result), so the
  # record keeps what was granted.
  "$game" save set gem=0 currentStage=1 techUpgradedGemLevel=1 --data-dir "$dir" >/dev/null
  start_server "$1"
  timeout 120 "$game" --headless --data-dir "$dir" --server-url "http://127.0.0.1:$port" --open support \
    --autoplay --stages 1 --autoplay-special off --autoplay-tanks off --seed 5 >"$work/$1.jsonl" 2>/dev/null ||
    fail "$1: the run did not end by itself"
  stop_server
  grep '"supportReward"' "$work/$1.jsonl" || fail "$1: no support report: $(cat "$work/$1.jsonl")"
}

posts() { grep -c "^POST /HalvernGameData/GameReward.aspx " "$work/$1.requests" || true; }

# "25": granted once, saved.
report=$(claim 25)
[[ $report == '{"supportReward":25,"gems":25}' ]] || fail "25: reported $report"
[[ $(posts 25) == 1 ]] || fail "25: the server was asked $(posts 25) times"
grep -q "^POST /HalvernGameData/GameReward.aspx idx=[0-9a-f]\{12\}&gameid=" "$work/25.requests" ||
  fail "25: the form was $(cat "$work/25.requests")"
grep -q "support reward: 25 gems granted" "$work/25/quarry-siege.log" || fail "25: no grant in the log"
# The built-in player also takes the gold shop's free gems in the lobby after the claim.
free_gems() { echo $((10 * $(grep -c "free gems: 10 gems granted" "$work/$1/quarry-siege.log" || true))); }
gems=$("$game" save show --data-dir "$work/25" | sed -n 's/^gem=//p')
[[ $gems == $((25 + $(free_gems 25))) ]] || fail "25: save show holds $gems gems"

# Garbage, a huge body, a negative number: nothing.
for mode in garbage huge negative; do
  report=$(claim "$mode")
  [[ $report == '{"supportReward":0,"gems":0}' ]] || fail "$mode: reported $report"
  grep -q "support reward: .*nothing granted" "$work/$mode/quarry-siege.log" || fail "$mode: no refusal in the log"
  [[ $("$game" save show --data-dir "$work/$mode" | sed -n 's/^gem=//p') == $(free_gems "$mode") ]] ||
    fail "$mode: gems were granted"
done

# A server that never answers: the game scene comes as soon as without one; both requests end
# in their time-outs, logged, and nothing is granted.
scene_ms() { sed -n 's/.*game scene from \([0-9.]*\) ms.*/\1/p' "$1/quarry-siege.log" | head -1; }
"$game" --headless --data-dir "$work/plain" --quit-after 2 >/dev/null 2>&1 || fail "plain start"
report=$(claim silent)
[[ $report == '{"supportReward":0,"gems":0}' ]] || fail "silent: reported $report"
python3 - "$(scene_ms "$work/plain")" "$(scene_ms "$work/silent")" <<'PY' || fail "silent: the start waited on the server"
import sys
plain, silent = float(sys.argv[1]), float(sys.argv[2])
# Both are start-up loads alone; the server's time-outs are seconds long.
assert silent < plain + 1500, (plain, silent)
PY
grep -q "Server Time Get Failed" "$work/silent/quarry-siege.log" || fail "silent: the time server's time-out is not logged"
grep -q "support reward: no answer (.*), nothing granted" "$work/silent/quarry-siege.log" ||
  fail "silent: the reward's time-out is not logged"
echo "support ok"
