#!/usr/bin/env bash
# The command line answers --help and --version and refuses what it does not know.
set -euo pipefail
game=$1
help=$("$game" --help)
grep -q -- '--data-dir' <<<"$help"
grep -Eq '^quarry-siege [0-9]+\.[0-9]+\.[0-9]+$' <<<"$("$game" --version)"
if err=$("$game" --no-such-option 2>&1); then
  echo "an unknown option was accepted" >&2
  exit 1
fi
grep -q 'unknown option' <<<"$err"
echo "cli ok"
