#!/usr/bin/env bash
# The host of a signal test: runs the host's command, waits until every player's log says it
# is ready ("[SCENARIO] ready for the host's signal"), then sends the host the signal by the
# PID this script started. The host must run its normal quit path (its log says why) and exit
# within one second with the status expected: 0 without a scenario, 128 + the signal's number
# when its scenario was still running.
#
#   host_on_signal.sh SIGNAL STATUS PLAYER_LOG... -- COMMAND...
set -uo pipefail
signal=$1 expected_status=$2
shift 2
player_logs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    player_logs+=("$1")
    shift
done
shift
readonly ready_line="[SCENARIO] ready for the host's signal"
app_log="$LAN_OUT_DIR/$LAN_HOST_NAME-app.log"
source "$(dirname "$0")/../../support/stop_by_signal.sh"

fail() {
    echo "host_on_signal: $*" >&2
    cat "$app_log" >&2
    exit 1
}

start_catching "$signal" "$@" >"$app_log" 2>&1
trap 'kill -KILL "$pid" 2>/dev/null' EXIT

for _ in $(seq 1 300); do  # at most 30 seconds
    ready=0
    for player_log in "${player_logs[@]}"; do
        grep -qF "$ready_line" "$player_log" 2>/dev/null && ready=$((ready + 1))
    done
    [ "$ready" -eq "${#player_logs[@]}" ] && break
    has_exited "$pid" && fail "the host ended before its players were ready"
    sleep 0.1
done
[ "$ready" -eq "${#player_logs[@]}" ] || fail "only $ready of ${#player_logs[@]} players were ready"

stop_within "$pid" "$signal" 1000 || fail "still running 1 s after $signal"
wait "$pid"
status=$?
trap - EXIT
cat "$app_log"
echo "host_on_signal: exit status $status ${took_ms} ms after $signal"
[ "$status" -eq "$expected_status" ] || fail "exit status $status after $signal, not $expected_status"
grep -qF "quitting on $signal" "$app_log" || fail "the log does not say \"quitting on $signal\""
