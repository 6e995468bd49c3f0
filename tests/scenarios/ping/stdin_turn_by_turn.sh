#!/usr/bin/env bash
# A harness drives the ping demo through `--scenario -`, one turn at a time: it sends a turn's
# steps, waits until the program's log says the turn is done, and only then sends the next.
# Closing the input ends the run, which passes.
#
#   stdin_turn_by_turn.sh LANARCADE [--game ping]    (without --game: from the launcher)
set -uo pipefail
app=$1
shift
source "$(dirname "$0")/../../support/stop_by_signal.sh"
dir=$(mktemp -d)
log=$dir/log
mkfifo "$dir/steps"
"$app" --headless --interface lo "$@" --scenario - <"$dir/steps" >"$log" 2>&1 &
pid=$!
exec 3>"$dir/steps"
trap 'exec 3>&-; kill -KILL "$pid" 2>/dev/null; rm -rf "$dir"' EXIT

fail() {
    echo "stdin_turn_by_turn: $*"
    cat "$log"
    exit 1
}

send() {
    printf '%s\n' "$@" >&3 || fail "cannot send: $*"
}

# Waits at most 20 seconds for a line of the log.
await() {
    for _ in $(seq 1 200); do
        grep -qF -- "$1" "$log" && return 0
        has_exited "$pid" && fail "the program ended before it said \"$1\""
        sleep 0.1
    done
    fail "the program never said \"$1\""
}

if [ $# -eq 0 ]; then
    send "click btnGame_ping" "wait-value scene = ping timeout 10" "log in the game"
    await "[SCENARIO] in the game"
fi
send 'wait-text txtSearchServerStatus != "------- server is running -------" timeout 3' \
    "click btnCreateServer" \
    'wait-text txtSearchServerStatus "------- server is running -------" timeout 5' \
    "log hosting"
await "[SCENARIO] hosting"
# The ping is not sent yet, so its server has not heard one.
grep -qF "receive ping from game client" "$log" && fail "a ping came before its step was sent"
send "click btnPing" 'wait-text alertDialogText "Receive pong!!! from server" timeout 5' \
    "log ponged"
await "[SCENARIO] ponged"

exec 3>&-  # the end of the input: as a quit step
for _ in $(seq 1 100); do  # at most 10 seconds
    has_exited "$pid" && break
    sleep 0.1
done
has_exited "$pid" || fail "still running 10 s after its input ended"
wait "$pid"
status=$?
trap 'rm -rf "$dir"' EXIT
[ "$status" -eq 0 ] || fail "exit status $status, not 0"
grep -qF "[SCENARIO] passed stdin (" "$log" || fail "the run does not say it passed"
