#!/usr/bin/env bash
# Checks lanhosts.sh itself: statuses, timeout, delays, services, cleanup and the skip.
# Usage: script_checks.sh PATH/TO/lanhosts.sh
#
# The usage and skip checks run anywhere. The others need test hosts: where lanhosts cannot make
# namespaces (not root, a chroot whose root is no mount point, a sandbox), they are left out and
# the run ends with status 77 (skipped) and lanhosts' own reason, unless a check failed.
set -uo pipefail
lanhosts=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

# shellcheck source=../../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/checks.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/lanhosts-checks.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Runs lanhosts with an outer limit far above any case's own timeout, so a hang fails the
# check (status 137) instead of the whole test.
run() {
    timeout -s KILL 60 "$lanhosts" --out "$out/logs" "$@" >"$out/stdout" 2>"$out/stderr"
}
# Namespaces of one run are named after its PID; none may outlive the run.
expect_no_namespaces_of() {
    local left
    left=$(ip netns list | grep -E "^lanh$1-" || true)
    [ -z "$left" ] || fail "namespaces left behind: $left"
}
# Hosts record their PIDs in pid.K; none of those processes may outlive the run.
expect_hosts_gone() {
    local file pid
    for file in "$out"/logs/pid.*; do
        [ -e "$file" ] || { fail "no host recorded its PID"; return; }
        pid=$(cat "$file")
        kill -0 "$pid" 2>/dev/null && fail "host process $pid (${file##*/}) still runs"
    done
}
record_pid='echo $$ > "$LAN_OUT_DIR/pid.$LAN_HOST_INDEX"'

checks_with_test_hosts() {
    begin passing_hosts_see_their_own_network
    run --hosts 3 -- 'ip -4 -o addr show dev eth0 > "$LAN_OUT_DIR/addr.$LAN_HOST_INDEX" &&
        ip route show default > "$LAN_OUT_DIR/route.$LAN_HOST_INDEX" &&
        ls /sys/class/net > "$LAN_OUT_DIR/links.$LAN_HOST_INDEX" &&
        echo "$LAN_HOST_INDEX $LAN_HOST_ADDR $LAN_HOST_NAME $LAN_HOST_COUNT $LAN_BROADCAST $LAN_SUBNET" > "$LAN_OUT_DIR/env.$LAN_HOST_INDEX"'
    expect_status $? 0
    for k in 1 2 3; do
        expect_in "$out/logs/env.$k" "$k 10.77.0.$k host$k 3 10.77.0.255 10.77.0"
        expect_in "$out/logs/addr.$k" "inet 10.77.0.$k/24 brd 10.77.0.255"
        expect_in "$out/logs/route.$k" "default dev eth0"
        [ "$(tr '\n' ' ' <"$out/logs/links.$k")" = "eth0 lo " ] ||
            fail "host $k sees links: $(tr '\n' ' ' <"$out/logs/links.$k")"
    done

    begin first_failure_decides_the_status_and_logs_are_shown
    run --hosts 3 -- "$record_pid; sleep 30" \
        'echo out-of-host-2; echo err-of-host-2 >&2; exit 7' "$record_pid; sleep 30"
    status=$?
    expect_status $status 7
    expect_in "$out/stderr" "out-of-host-2"
    expect_in "$out/stderr" "err-of-host-2"
    expect_in "$out/stderr" "host 2 (10.77.0.2) failed with status 7"
    expect_in "$out/logs/host2.log" "err-of-host-2"
    expect_hosts_gone

    begin timeout_stops_hosts_that_ignore_term
    run --hosts 2 --timeout 1 -- "$record_pid; trap '' TERM; sleep 30 & wait" "$record_pid; sleep 30"
    expect_status $? 124
    expect_in "$out/stderr" "timeout after 1s; still running: host(s) 1 2"
    expect_hosts_gone

    begin delayed_host_starts_later
    run --hosts 2 --delay 2:1.5 -- 'date +%s.%N > "$LAN_OUT_DIR/started.$LAN_HOST_INDEX"'
    expect_status $? 0
    python3 - "$out/logs/started.1" "$out/logs/started.2" <<'EOF' || fail "host 2 did not start 1.5 s after host 1"
import sys
first, second = (float(open(path).read()) for path in sys.argv[1:])
sys.exit(0 if second - first >= 1.4 else 1)
EOF

    begin service_is_stopped_after_the_others
    run --hosts 2 --service 1 --timeout 30 -- \
        "$record_pid; trap 'echo service-stopped; exit 0' TERM; sleep 30 & wait" 'sleep 0.2'
    expect_status $? 0
    expect_in "$out/logs/host1.log" "service-stopped"
    expect_hosts_gone

    begin service_that_ignores_the_stop_is_killed_and_fails_the_run
    LANHOSTS_SERVICE_GRACE_SECONDS=1 run --hosts 2 --service 1 --timeout 30 -- \
        "$record_pid; trap '' TERM; sleep 30" 'sleep 0.2'
    expect_status $? 137
    expect_in "$out/stderr" "did not stop cleanly within 1s of SIGTERM"
    expect_hosts_gone

    begin service_failing_early_fails_the_run
    run --hosts 2 --service 1 --timeout 30 -- 'exit 4' 'sleep 2'
    expect_status $? 4

    begin terminating_the_run_removes_everything
    "$lanhosts" --out "$out/logs" --hosts 2 --timeout 30 -- "$record_pid; sleep 30" \
        >"$out/stdout" 2>"$out/stderr" &
    run_pid=$!
    for _ in $(seq 100); do
        [ -e "$out/logs/pid.1" ] && [ -e "$out/logs/pid.2" ] && break
        sleep 0.1
    done
    ip netns list | grep -qE "^lanh[0-9]+-h2" || fail "host namespaces did not appear during the run"
    kill -TERM "$run_pid"
    wait "$run_pid"
    expect_status $? 143
    expect_hosts_gone
    expect_no_namespaces_of "$run_pid"

    begin finished_runs_leave_no_namespaces
    "$lanhosts" --out "$out/logs" --hosts 2 -- 'exit 0' >"$out/stdout" 2>"$out/stderr" &
    run_pid=$!
    wait "$run_pid"
    expect_status $? 0
    expect_no_namespaces_of "$run_pid"
}

begin usage_errors
for args in "--hosts 2 -- a b c" "--hosts 0 -- a" "--hosts 2 --delay 3:1 -- a b" "--hosts x -- a" \
    "--hosts 1 --loss 101 -- a" "--hosts 1 --loss x -- a"; do
    # shellcheck disable=SC2086 # the table's entries are word lists
    run $args
    status=$?
    [ "$status" -eq 2 ] || fail "'$args' gave status $status, expected 2"
done

begin skips_without_root
if [ "$(id -u)" -ne 0 ]; then
    "$lanhosts" --out "$out/logs" --hosts 1 -- true >"$out/stdout" 2>"$out/stderr"
    expect_status $? 77
    expect_in "$out/stderr" "SKIPPED: making network namespaces needs root"
elif command -v setpriv >/dev/null; then
    # A copy the unprivileged user can surely read.
    cp "$lanhosts" "$work/lanhosts.sh" && chmod 755 "$work" "$work/lanhosts.sh"
    setpriv --reuid=65534 --regid=65534 --clear-groups "$work/lanhosts.sh" --out "$work" \
        --hosts 1 -- true >"$out/stdout" 2>"$out/stderr"
    expect_status $? 77
    expect_in "$out/stderr" "SKIPPED: making network namespaces needs root"
else
    echo "note - $current: setpriv missing, not checked"
fi

# One host that does nothing tells whether lanhosts can make test hosts here.
begin one_idle_host
run --hosts 1 -- true
status=$?
no_hosts_reason=""
if [ "$status" -eq 77 ]; then
    no_hosts_reason=$(grep -m1 -oP "SKIPPED: \K.*" "$out/stderr" || echo "lanhosts exited with 77")
else
    expect_status "$status" 0
    checks_with_test_hosts
fi

finish lanhosts "${no_hosts_reason:+no test hosts here ($no_hosts_reason)}"
