#!/usr/bin/env bash
# `lanarcade scan` on a test host must list both servers of the network with their games.
#   scan_lists_both.sh LANARCADE
set -euo pipefail
out="$LAN_OUT_DIR/scan.out"
"$1" scan --seconds 3 >"$out"
cat "$out"
grep -Fq "10.77.0.1:3310  game tictac" "$out"
grep -Fq "10.77.0.3:3310  game cubes" "$out"
