#!/usr/bin/env bash
# Runs one test command in a network namespace of its own that holds only a loopback interface,
# up, so that tests running at the same time (in this ctest run or in another one on the same
# machine) never hear each other's datagrams or find their ports taken. Broadcast to
# 127.255.255.255 works there as on the machine's own loopback. The namespace has no name and
# goes when the command ends, so nothing is left behind.
#
# Where no namespace can be made (no root and no user namespaces, a sandbox that forbids them),
# the command runs on the machine's loopback instead, after one line on stderr that says so and
# why.
#
# Usage:
#   isolated.sh [--game-ports] [--] COMMAND [ARGS...]
#   isolated.sh --probe       prints the mode commands run in; status 0 when it is a namespace
#
#   --game-ports   the command listens on the games' fixed ports (3310, 3000-3309): without a
#                  namespace it first waits for a lock that every run on this machine shares,
#                  so that such commands take turns across test runs too
#
# Environment: LANARCADE_TEST_NETWORK=auto (default) | namespace (no fallback: fail instead) |
# loopback (never make a namespace, e.g. to check the fallback or to attach a debugger).
set -uo pipefail

readonly game_ports_lock=/tmp/lanarcade-game-ports.lock

say() { echo "isolated.sh: $*" >&2; }

probe_only=0
game_ports=0
while [ $# -gt 0 ]; do
    case "$1" in
        --probe) probe_only=1 ;;
        --game-ports) game_ports=1 ;;
        --) shift; break ;;
        -*) say "unknown option '$1'"; exit 2 ;;
        *) break ;;
    esac
    shift
done
if [ "$probe_only" -eq 0 ] && [ $# -eq 0 ]; then
    say "usage: isolated.sh [--game-ports] [--] COMMAND [ARGS...] | isolated.sh --probe"
    exit 2
fi

# Already in a namespace made here, or only listing gtest cases (which opens no sockets, and
# whose output ctest reads): nothing to do.
if [ "$probe_only" -eq 0 ]; then
    if [ -n "${LANARCADE_TEST_ISOLATED:-}" ]; then exec "$@"; fi
    for arg in "$@"; do
        [ "$arg" = "--gtest_list_tests" ] && exec "$@"
    done
fi

# The one decision: the first way of making a namespace that works here, or why none does. A
# plain network namespace needs root; failing that, a user namespace that maps the caller to root
# inside is enough for one.
unshare_flags=()
fallback_reason=""
choose_mode() {
    local mode=${LANARCADE_TEST_NETWORK:-auto}
    case "$mode" in
        auto | namespace) ;;
        loopback)
            fallback_reason="LANARCADE_TEST_NETWORK=loopback"
            return
            ;;
        *)
            say "LANARCADE_TEST_NETWORK must be auto, namespace or loopback, not '$mode'"
            exit 2
            ;;
    esac
    if ! command -v unshare >/dev/null; then
        fallback_reason="the 'unshare' command (util-linux) is not installed"
    elif ! command -v ip >/dev/null; then
        fallback_reason="the 'ip' command (iproute2) is not installed"
    else
        local flags error
        for flags in "--net" "--user --map-root-user --net"; do
            # shellcheck disable=SC2086 # each entry is a word list
            if error=$(unshare $flags ip link set lo up 2>&1); then
                read -r -a unshare_flags <<<"$flags"
                return
            fi
        done
        fallback_reason="cannot make a network namespace: ${error:-unshare failed}"
    fi
    if [ "$mode" = namespace ]; then
        say "LANARCADE_TEST_NETWORK=namespace, but $fallback_reason"
        exit 1
    fi
}
choose_mode

if [ "$probe_only" -eq 1 ]; then
    if [ -z "$fallback_reason" ]; then
        echo "private network namespace per test (unshare ${unshare_flags[*]})"
        exit 0
    fi
    echo "the machine's loopback ($fallback_reason)"
    exit 1
fi

if [ -z "$fallback_reason" ]; then
    # A new namespace's lo is down; once it is up, the shell becomes the command.
    export LANARCADE_TEST_ISOLATED=1
    exec unshare "${unshare_flags[@]}" -- sh -c 'ip link set lo up ||
        { echo "isolated.sh: cannot bring up lo in the new network namespace" >&2; exit 1; }
        exec "$@"' isolated.sh "$@"
fi

say "running on the machine's loopback, not in a network namespace of its own: $fallback_reason"
if [ "$game_ports" -eq 0 ]; then exec "$@"; fi

# The games' fixed ports are shared by every run on this machine: take turns by a lock file.
# Each holder removes it when done (a holder killed outright leaves it empty for the next), so a
# waiter that wakes holding a removed file opens the path again.
lock_fd=""
while :; do
    (umask 000 && : >>"$game_ports_lock") 2>/dev/null
    exec {lock_fd}<"$game_ports_lock" || {
        say "cannot open $game_ports_lock; running without taking turns with other runs"
        exec "$@"
    }
    flock "$lock_fd"
    [ "$(stat -L -c %d:%i "/dev/fd/$lock_fd")" = "$(stat -c %d:%i "$game_ports_lock" 2>/dev/null)" ] &&
        break
    exec {lock_fd}<&-
done

# The command runs as a child, without the lock's descriptor, so that the lock ends with this
# script; signals to this script reach the command.
"$@" {lock_fd}<&- <&0 &
child=$!
trap 'kill -TERM "$child" 2>/dev/null' TERM INT HUP
while :; do
    wait "$child"
    status=$?
    kill -0 "$child" 2>/dev/null || break # still running: the wait was cut short by a signal
done
rm -f "$game_ports_lock"
exit "$status"
