#!/usr/bin/env bash
# The host of the signal test: hosts the game with no scenario, waits until every player's log
# says it sees the whole game, then sends the host the signal by the PID this script started.
# The host must run its normal quit path (the log says why) and exit 0 within one second.
#
#   host_on_signal.sh LANARCADE SIGNAL GAME PLAYER_LOG...
set -uo pipefail
app=$1 signal=$2 game=$3
shift 3
player_logs=("$@")
readonly ready_line="[SCENARIO] sees all three cubes"
app_log="$LAN_OUT_DIR/$LAN_HOST_NAME-$game.log"
source "$(dirname "$0")/../../support/stop_by_signal.sh"

fail() {
    echo "host_on_signal: $*" >&2
    cat "$app_log" >&2
    exit 1
}

start_catching "$signal" "$app" --headless --game "$game" --log-prefix "$LAN_HOST_NAME" \
    >"$app_log" 2>&1
trap 'kill -KILL "$pid" 2>/dev/null' EXIT

for _ in $(seq 1 300); do  # at most 30 seconds
    ready=0
    for player_log in "${player_logs[@]}"; do
        grep -qF "$ready_line" "$player_log" 2>/dev/null && ready=$((ready + 1))
    done
    [ "$ready" -eq "${#player_logs[@]}" ] && break
    has_exited "$pid" && fail "the host ended before its players were in"
    sleep 0.1
done
[ "$ready" -eq "${#player_logs[@]}" ] || fail "only $ready of ${#player_logs[@]} players saw the game"

stop_within "$pid" "$signal" 1000 || fail "still running 1 s after $signal"
wait "$pid"
status=$?
trap - EXIT
cat "$app_log"
echo "host_on_signal: exited with status $status ${took_ms} ms after $signal"
[ "$status" -eq 0 ] || fail "exit status $status after $signal, not 0"
grep -qF "quitting on $signal" "$app_log" || fail "the log does not say \"quitting on $signal\""
