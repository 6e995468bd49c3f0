#!/usr/bin/env bash
# A device that dies without a word: once START_LOG says the third device may join ("[SCENARIO]
# the third device may join"), runs the device's command; then waits until its own log and
# every other LOG says it is ready ("[SCENARIO] ready for the third device's end") and kills it
# by the PID this script started (SIGKILL: no leave goes out). Passes when the device was still
# running then.
#
#   killed_when_ready.sh START_LOG LOG... -- COMMAND...
set -uo pipefail
start_log=$1
shift
logs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    logs+=("$1")
    shift
done
shift
readonly start_line="[SCENARIO] the third device may join"
readonly ready_line="[SCENARIO] ready for the third device's end"
app_log="$LAN_OUT_DIR/$LAN_HOST_NAME-app.log"
rm -f "$app_log"

for _ in $(seq 1 600); do  # at most 60 seconds
    grep -qF "$start_line" "$start_log" 2>/dev/null && break
    sleep 0.1
done
if ! grep -qF "$start_line" "$start_log" 2>/dev/null; then
    echo "killed_when_ready: $start_log never said: $start_line" >&2
    exit 1
fi

"$@" >"$app_log" 2>&1 &
pid=$!
trap 'kill -KILL "$pid" 2>/dev/null' EXIT

fail() {
    cat "$app_log"
    echo "killed_when_ready: $*" >&2
    exit 1
}

ready=0
for _ in $(seq 1 900); do  # at most 90 seconds
    ready=0
    for log in "$app_log" "${logs[@]}"; do
        grep -qF "$ready_line" "$log" 2>/dev/null && ready=$((ready + 1))
    done
    [ "$ready" -eq $((${#logs[@]} + 1)) ] && break
    kill -0 "$pid" 2>/dev/null || fail "the device ended before it was killed"
    sleep 0.1
done
[ "$ready" -eq $((${#logs[@]} + 1)) ] || fail "only $ready of $((${#logs[@]} + 1)) devices were ready"
kill -0 "$pid" 2>/dev/null || fail "the device ended before it was killed"
kill -KILL "$pid"
wait "$pid" 2>/dev/null
trap - EXIT
cat "$app_log"
echo "killed_when_ready: killed the device at $(date +%T.%3N)"
