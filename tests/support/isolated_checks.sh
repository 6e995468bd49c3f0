#!/usr/bin/env bash
# Checks isolated.sh itself: the namespace it makes (only lo, up, broadcast on 127.255.255.255),
# that two runs at once are apart, that nothing outlives a run, the fallback and its message,
# and that game-port commands take turns without a namespace.
# Usage: isolated_checks.sh PATH/TO/isolated.sh PATH/TO/udp_probe.py
#
# Where no namespace can be made, only the fallback checks run, and the run ends with status 77
# (skipped) and the reason, unless a check failed.
set -uo pipefail
isolated=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
probe=$2

# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/isolated-checks.XXXXXX")
chmod 755 "$work" # an unprivileged user runs a copy of the wrapper from here
trap 'rm -rf "$work"' EXIT
# Runs the wrapper under an outer limit, so a hang fails the check instead of the test.
run() {
    timeout -s KILL 30 "$isolated" "$@" >"$out/stdout" 2>"$out/stderr"
}
own_namespace=$(readlink /proc/self/ns/net)

checks_in_namespaces() {
    begin namespace_holds_only_lo_and_it_is_up
    # sysfs still shows the machine's links; ip asks the namespace itself.
    run sh -c 'ip -o link show | cut -d" " -f2 | tr "\n" " "; echo; ip -o link show lo
        readlink /proc/self/ns/net'
    expect_status $? 0
    [ "$(head -1 "$out/stdout")" = "lo: " ] || fail "links seen: $(head -1 "$out/stdout")"
    grep -q "<LOOPBACK,UP" "$out/stdout" || fail "lo is not up: $(sed -n 2p "$out/stdout")"
    [ "$(tail -1 "$out/stdout")" != "$own_namespace" ] || fail "the command ran in this namespace"
    [ ! -s "$out/stderr" ] || fail "a run in a namespace wrote to stderr: $(head -1 "$out/stderr")"

    begin broadcast_on_lo_reaches_a_listener_and_the_answer_comes_back
    run bash -c "python3 $probe listen --expect-from 127.0.0.1 --port 3310 --seconds 10 &
        python3 $probe broadcast --to 127.255.255.255 --expect 127.0.0.1 --port 3310 --seconds 10
        sent=\$?; wait \$! && exit \$sent"
    expect_status $? 0

    # Both take port 3310 and broadcast on it: on one network the second could not even bind.
    begin two_runs_at_once_use_the_same_port_apart
    for k in 1 2; do
        timeout -s KILL 30 "$isolated" bash -c "python3 $probe listen --expect-from 127.0.0.1 \
            --port 3310 --seconds 10 & sleep 0.5
            python3 $probe broadcast --to 127.255.255.255 --expect 127.0.0.1 --port 3310 \
                --seconds 10; sent=\$?; wait \$! && exit \$sent" >"$out/run$k" 2>&1 &
    done
    for k in 1 2; do
        wait -n || fail "a run failed: $(cat "$out/run1" "$out/run2")"
    done

    begin the_namespace_ends_with_the_command
    run sh -c 'readlink /proc/self/ns/net'
    expect_status $? 0
    local inode
    inode=$(grep -oE '[0-9]+' "$out/stdout")
    [ -n "$inode" ] || fail "no namespace recorded"
    lsns -t net -n -o NS 2>/dev/null | grep -qx "$inode" && fail "namespace $inode outlived its run"

    begin an_unprivileged_user_gets_a_namespace_or_a_stated_fallback
    if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
        cp "$isolated" "$work/isolated.sh" && chmod 755 "$work/isolated.sh"
        setpriv --reuid=65534 --regid=65534 --clear-groups --reset-env \
            "$work/isolated.sh" sh -c 'ip -o link show | cut -d" " -f2 | tr "\n" " "' \
            >"$out/stdout" 2>"$out/stderr"
        expect_status $? 0
        if setpriv --reuid=65534 --regid=65534 --clear-groups --reset-env \
            "$work/isolated.sh" --probe >/dev/null 2>&1; then
            [ "$(cat "$out/stdout")" = "lo: " ] || fail "links seen: $(cat "$out/stdout")"
        else
            expect_in "$out/stderr" "running on the machine's loopback"
        fi
    fi
}

begin status_and_output_come_through
run sh -c 'echo out; echo err >&2; exit 7'
expect_status $? 7
expect_in "$out/stdout" out
expect_in "$out/stderr" err

begin fallback_runs_here_and_says_so
LANARCADE_TEST_NETWORK=loopback run sh -c 'readlink /proc/self/ns/net'
expect_status $? 0
[ "$(cat "$out/stdout")" = "$own_namespace" ] || fail "the fallback ran in another namespace"
expect_in "$out/stderr" "isolated.sh: running on the machine's loopback"
expect_in "$out/stderr" "LANARCADE_TEST_NETWORK=loopback"
LANARCADE_TEST_NETWORK=loopback "$isolated" --probe >"$out/stdout" 2>&1
expect_status $? 1
expect_in "$out/stdout" "the machine's loopback"

begin game_port_commands_take_turns_without_a_namespace
for k in 1 2 3; do
    LANARCADE_TEST_NETWORK=loopback timeout -s KILL 30 "$isolated" --game-ports -- \
        sh -c "echo + >>'$out/turns'; sleep 0.3; echo - >>'$out/turns'" 2>/dev/null &
done
wait
[ "$(tr -d '\n' <"$out/turns")" = "+-+-+-" ] || fail "turns overlapped: $(tr -d '\n' <"$out/turns")"

begin usage_errors
for args in "" "--game-ports" "--no-such-option true"; do
    # shellcheck disable=SC2086 # the table's entries are word lists
    run $args
    status=$?
    [ "$status" -eq 2 ] || fail "'$args' gave status $status, expected 2"
done
LANARCADE_TEST_NETWORK=sometimes run true
expect_status $? 2

no_namespace_reason=""
if reason=$("$isolated" --probe 2>&1); then
    checks_in_namespaces
else
    no_namespace_reason=$reason
fi

finish isolated.sh "${no_namespace_reason:+no network namespaces here, tests run on $no_namespace_reason}"
