#!/usr/bin/env bash
# A signal inside a game opened from the launcher ends the program within a second, after the
# game's quit steps, instead of going back to the launcher as the back key would. The scenario
# was still waiting: the run says so, which is how the test knows it ended, and the status
# names the signal.
#
#   signal_in_game.sh LANARCADE SCENARIO SIGNAL
set -uo pipefail
app=$1 scenario=$2 signal=$3
source "$(dirname "$0")/../../support/stop_by_signal.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

fail() {
    echo "signal_in_game: $*"
    cat "$log"
    exit 1
}

start_catching "$signal" "$app" --headless --interface lo --scenario "$scenario" >"$log" 2>&1
trap 'kill -KILL "$pid" 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 1 200); do  # at most 20 seconds
    grep -qF "[SCENARIO] in the game" "$log" && break
    has_exited "$pid" && fail "the program ended before it was in the game"
    sleep 0.1
done
grep -qF "[SCENARIO] in the game" "$log" || fail "the scenario never got into the game"

stop_within "$pid" "$signal" 1000 || fail "still running 1 s after $signal"
wait "$pid"
status=$?
trap 'rm -f "$log"' EXIT
echo "signal_in_game: exit status $status ${took_ms} ms after $signal"

expected=(
    "quitting on $signal"
    "Application ending after"  # the cube demo's quit step
    "(wait 30s): the program ended before the scenario did"
)
for line in "${expected[@]}"; do
    grep -qF -- "$line" "$log" || fail "the log does not say \"$line\""
done
expected_status=$((128 + $(kill -l "$signal")))
[ "$status" -eq "$expected_status" ] || fail "exit status $status, not $expected_status"
