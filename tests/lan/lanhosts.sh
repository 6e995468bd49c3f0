#!/usr/bin/env bash
# Runs one command per test host, each host in its own network namespace, all hosts on one
# bridge, so that several devices can find each other by real broadcast without touching the
# machine's own interfaces or routes. Everything it makes lives in namespaces it names after
# its own PID, and it removes them on every way out.
#
# Usage:
#   lanhosts.sh --hosts N [--out DIR] [--timeout SECONDS] [--delay HOST:SECONDS]...
#               [--service HOST]... [--subnet A.B.C] [--loss PERCENT]
#               -- 'command for host 1' ... 'command for host N'
#
#   --hosts N         number of hosts (1..250); host k gets the address A.B.C.k/24
#   --out DIR         folder for the logs: hostK.log holds host k's stdout and stderr
#                     (default: a new temporary folder, printed at the end)
#   --timeout S       overall limit in seconds for the whole run (default 60); exit 124 when hit
#   --delay K:S       host K starts S seconds after the others (late joiners)
#   --service K       host K is a service (a server): once every other host has exited 0 it
#                     is stopped with SIGTERM, and being stopped counts as passing; one still
#                     there 10 s later (LANHOSTS_SERVICE_GRACE_SECONDS) is killed and fails
#   --subnet A.B.C    the private /24 the hosts live on (default 10.77.0)
#   --loss P          each host drops P % (0..100) of the UDP datagrams it receives from the
#                     bridge, at random (an nftables rule in its namespace; needs nft, else 77)
#   one command only  the same command runs on every host
#
# Each command runs under bash inside its host's namespace with these variables set:
#   LAN_HOST_INDEX (k), LAN_HOST_ADDR (A.B.C.k), LAN_HOST_NAME (hostK), LAN_HOST_COUNT (N),
#   LAN_BROADCAST (A.B.C.255), LAN_SUBNET (A.B.C), LAN_OUT_DIR (the log folder).
#
# Exit status: 0 when every host exits 0; otherwise the status of the first host that failed
# (the others are stopped then); 124 on timeout; 77 when namespaces cannot be made here
# (not root, no "ip netns", permission denied, or --loss without nft), which ctest reports as
# skipped; 2 on bad usage.
set -uo pipefail

readonly SKIP_STATUS=77
readonly TIMEOUT_STATUS=124
readonly USAGE_STATUS=2

usage_error() {
    echo "lanhosts: $*" >&2
    echo "usage: lanhosts.sh --hosts N [--out DIR] [--timeout S] [--delay K:S]... [--service K]... [--subnet A.B.C] [--loss P] -- CMD..." >&2
    exit "$USAGE_STATUS"
}

is_whole_number() { [[ "$1" =~ ^[0-9]+$ ]]; }
is_seconds() { [[ "$1" =~ ^[0-9]+([.][0-9]+)?$ ]]; }

host_count=""
out_dir=""
timeout_seconds=60
subnet="10.77.0"
loss_percent=0
declare -A start_delay=()
declare -A is_service=()

while [ $# -gt 0 ]; do
    case "$1" in
        --hosts)
            [ $# -ge 2 ] || usage_error "--hosts needs a number"
            host_count=$2
            shift 2
            ;;
        --out)
            [ $# -ge 2 ] || usage_error "--out needs a folder"
            out_dir=$2
            shift 2
            ;;
        --timeout)
            [ $# -ge 2 ] && is_seconds "$2" || usage_error "--timeout needs seconds, got '${2:-}'"
            timeout_seconds=$2
            shift 2
            ;;
        --delay)
            [ $# -ge 2 ] && [[ "$2" =~ ^([0-9]+):([0-9]+([.][0-9]+)?)$ ]] ||
                usage_error "--delay needs HOST:SECONDS, got '${2:-}'"
            start_delay[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
            shift 2
            ;;
        --service)
            [ $# -ge 2 ] && is_whole_number "$2" || usage_error "--service needs a host number, got '${2:-}'"
            is_service[$2]=1
            shift 2
            ;;
        --subnet)
            [ $# -ge 2 ] && [[ "$2" =~ ^[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}$ ]] ||
                usage_error "--subnet needs A.B.C, got '${2:-}'"
            subnet=$2
            shift 2
            ;;
        --loss)
            [ $# -ge 2 ] && is_whole_number "$2" && [ "$((10#$2))" -le 100 ] ||
                usage_error "--loss needs a percentage from 0 to 100, got '${2:-}'"
            loss_percent=$((10#$2))
            shift 2
            ;;
        --)
            shift
            break
            ;;
        *) usage_error "unknown argument '$1'" ;;
    esac
done

is_whole_number "$host_count" && [ "$host_count" -ge 1 ] && [ "$host_count" -le 250 ] ||
    usage_error "--hosts must be a number from 1 to 250, got '$host_count'"
commands=("$@")
if [ ${#commands[@]} -eq 1 ] && [ "$host_count" -gt 1 ]; then
    for ((k = 2; k <= host_count; k++)); do commands+=("${commands[0]}"); done
fi
[ ${#commands[@]} -eq "$host_count" ] ||
    usage_error "$host_count hosts need $host_count commands (or one for all), got ${#commands[@]}"
for k in "${!start_delay[@]}" "${!is_service[@]}"; do
    [ "$k" -ge 1 ] && [ "$k" -le "$host_count" ] || usage_error "host $k does not exist (1..$host_count)"
done

skip() {
    echo "lanhosts: SKIPPED: $*" >&2
    exit "$SKIP_STATUS"
}

[ "$(id -u)" -eq 0 ] || skip "making network namespaces needs root (running as uid $(id -u))"
command -v ip >/dev/null || skip "the 'ip' command (iproute2) is not installed"
ip netns list >/dev/null 2>&1 || skip "'ip netns' is not available here"
[ "$loss_percent" -eq 0 ] || command -v nft >/dev/null ||
    skip "--loss $loss_percent needs nftables ('nft' is not installed)"

if [ -z "$out_dir" ]; then
    out_dir=$(mktemp -d "${TMPDIR:-/tmp}/lanhosts.XXXXXX")
fi
mkdir -p "$out_dir" || usage_error "cannot create the log folder '$out_dir'"
out_dir=$(cd "$out_dir" && pwd)

# Unique per run, so parallel runs never share a namespace.
readonly run_tag="lanh$$"
readonly bridge_ns="$run_tag-br"
host_ns() { echo "$run_tag-h$1"; }
host_addr() { echo "$subnet.$1"; }

made_namespaces=()
declare -A host_pid=()   # host index -> PID (= process group) of its command
declare -A pid_host=()   # PID -> host index
watchdog_pid=""

# Stops a process group we started: TERM, then KILL after a short grace.
stop_group() {
    local pid=$1
    kill -TERM -- "-$pid" 2>/dev/null || return 0
    for _ in $(seq 20); do
        kill -0 -- "-$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL -- "-$pid" 2>/dev/null || true
}

# Stops a service host: SIGTERM to its process group, SIGKILL if it is still there after a
# grace period. Waits for the host's own PID, which bash keeps until it is waited for, so a
# service that ends at once is not missed. Sets host_status.
readonly SERVICE_GRACE_SECONDS=${LANHOSTS_SERVICE_GRACE_SECONDS:-10}
stop_service() {
    local k=$1 pid=${host_pid[$1]}
    stopped_by_us[$k]=1
    kill -TERM -- "-$pid" 2>/dev/null
    # The grace timer takes its sleep with it when it is stopped, and holds none of our output.
    (
        trap 'kill "$timer" 2>/dev/null; exit 0' TERM
        sleep "$SERVICE_GRACE_SECONDS" &
        timer=$!
        wait "$timer" && kill -KILL -- "-$pid" 2>/dev/null
    ) </dev/null >/dev/null 2>&1 &
    local killer=$!
    wait "$pid"
    host_status[$k]=$?
    kill "$killer" 2>/dev/null
    wait "$killer" 2>/dev/null
}

cleaned_up=0
cleanup() {
    [ "$cleaned_up" -eq 1 ] && return
    cleaned_up=1
    local pid ns
    [ -n "$watchdog_pid" ] && kill -TERM "$watchdog_pid" 2>/dev/null
    for pid in "${host_pid[@]}"; do stop_group "$pid"; done
    for ns in "${made_namespaces[@]}"; do
        # Anything still inside our own namespaces was started by this run (a host command
        # that left its process group); nothing else can be in them.
        for pid in $(ip netns pids "$ns" 2>/dev/null); do kill -KILL "$pid" 2>/dev/null; done
        ip netns del "$ns" 2>/dev/null || echo "lanhosts: could not remove namespace $ns" >&2
    done
    made_namespaces=()
}
trap cleanup EXIT
trap 'echo "lanhosts: interrupted" >&2; cleanup; exit 130' INT
trap 'echo "lanhosts: terminated" >&2; cleanup; exit 143' TERM

# Runs an ip command for setting up; a failure here means this machine cannot give us the
# test network (missing kernel support, a sandbox), which is a skip, not a test failure.
setup_ip() {
    local error
    if ! error=$(ip "$@" 2>&1); then
        skip "cannot make the test network: 'ip $*' failed: $error"
    fi
}

make_namespace() {
    setup_ip netns add "$1"
    made_namespaces+=("$1")
    setup_ip -n "$1" link set lo up
    # Quiet IPv6 chatter; the games speak IPv4 only. Not every kernel has it.
    ip netns exec "$1" sysctl -qw net.ipv6.conf.all.disable_ipv6=1 >/dev/null 2>&1 || true
}

make_network() {
    make_namespace "$bridge_ns"
    setup_ip -n "$bridge_ns" link add br0 type bridge
    # br_netfilter would hand bridged frames to iptables; the test network must not be filtered.
    ip netns exec "$bridge_ns" sh -c \
        'for f in /proc/sys/net/bridge/bridge-nf-call-*; do [ -w "$f" ] && echo 0 > "$f"; done; true'
    setup_ip -n "$bridge_ns" link set br0 up

    local k ns
    for ((k = 1; k <= host_count; k++)); do
        ns=$(host_ns "$k")
        make_namespace "$ns"
        # The host's end is called eth0 inside its namespace; the bridge's end is hK.
        setup_ip -n "$bridge_ns" link add "h$k" type veth peer name eth0 netns "$ns"
        setup_ip -n "$bridge_ns" link set "h$k" master br0
        setup_ip -n "$bridge_ns" link set "h$k" up
        setup_ip -n "$ns" addr add "$(host_addr "$k")/24" broadcast "$subnet.255" dev eth0
        setup_ip -n "$ns" link set eth0 up
        # The program picks the interface of the default route as its local network.
        setup_ip -n "$ns" route add default dev eth0
        [ "$loss_percent" -eq 0 ] || make_lossy "$ns"
    done
}

# Drops a share of the UDP datagrams that reach the host from the bridge (not its own loopback
# traffic). The rule lives in the host's namespace and goes with it.
make_lossy() {
    local ns=$1 error
    if ! error=$(ip netns exec "$ns" nft -f - 2>&1 <<EOF
table inet lanhosts_loss {
    chain input {
        type filter hook input priority 0; policy accept;
        iifname "eth0" meta l4proto udp numgen random mod 100 < $loss_percent drop
    }
}
EOF
    ); then
        skip "cannot drop datagrams in namespace $ns with nft: $error"
    fi
}

start_host() {
    local k=$1
    local ns delay log
    ns=$(host_ns "$k")
    delay=${start_delay[$k]:-0}
    log="$out_dir/host$k.log"
    # setsid gives each host its own process group (its PID), so stopping a host stops every
    # process its command started, and nothing else.
    setsid bash -c 'sleep "$1" && shift && exec "$@"' lanhost "$delay" \
        ip netns exec "$ns" env \
        LAN_HOST_INDEX="$k" LAN_HOST_ADDR="$(host_addr "$k")" LAN_HOST_NAME="host$k" \
        LAN_HOST_COUNT="$host_count" LAN_BROADCAST="$subnet.255" LAN_SUBNET="$subnet" \
        LAN_OUT_DIR="$out_dir" \
        bash -c "${commands[$((k - 1))]}" </dev/null >"$log" 2>&1 &
    host_pid[$k]=$!
    pid_host[$!]=$k
}

print_logs() {
    local k
    for ((k = 1; k <= host_count; k++)); do
        echo "===== host $k ($(host_addr "$k")): ${commands[$((k - 1))]}"
        cat "$out_dir/host$k.log" 2>/dev/null
        echo "===== end of host $k"
    done
}

make_network

for ((k = 1; k <= host_count; k++)); do start_host "$k"; done
sleep "$timeout_seconds" &
watchdog_pid=$!

declare -A host_status=()
running=$host_count
non_service_running=$host_count
for k in "${!is_service[@]}"; do non_service_running=$((non_service_running - 1)); done
declare -A stopped_by_us=()
result=0
failure_note=""

while [ "$running" -gt 0 ]; do
    waiting_for=("$watchdog_pid")
    for k in "${!host_pid[@]}"; do [ -z "${host_status[$k]:-}" ] && waiting_for+=("${host_pid[$k]}"); done
    finished_pid=""
    wait -n -p finished_pid "${waiting_for[@]}" 2>/dev/null
    status=$?
    if [ -z "$finished_pid" ]; then
        continue # woken by a signal; the traps decide
    fi
    if [ "$finished_pid" = "$watchdog_pid" ]; then
        watchdog_pid=""
        still=()
        for ((k = 1; k <= host_count; k++)); do [ -z "${host_status[$k]:-}" ] && still+=("$k"); done
        failure_note="timeout after ${timeout_seconds}s; still running: host(s) ${still[*]}"
        result=$TIMEOUT_STATUS
        break
    fi
    k=${pid_host[$finished_pid]}
    host_status[$k]=$status
    running=$((running - 1))
    [ -z "${is_service[$k]:-}" ] && non_service_running=$((non_service_running - 1))

    passed=0
    [ "$status" -eq 0 ] && passed=1
    # A service we stopped ourselves passes if it went down cleanly or by our SIGTERM.
    [ -n "${stopped_by_us[$k]:-}" ] && { [ "$status" -eq 0 ] || [ "$status" -eq 143 ]; } && passed=1
    if [ "$passed" -eq 0 ]; then
        failure_note="host $k ($(host_addr "$k")) failed with status $status"
        result=$status
        break
    fi
    if [ "$non_service_running" -eq 0 ]; then
        for s in "${!is_service[@]}"; do
            [ -n "${host_status[$s]:-}" ] && continue
            stop_service "$s"
            running=$((running - 1))
            # It passes if it went down cleanly or by our SIGTERM.
            if [ "${host_status[$s]}" -ne 0 ] && [ "${host_status[$s]}" -ne 143 ]; then
                failure_note="service host $s ($(host_addr "$s")) did not stop cleanly within ${SERVICE_GRACE_SECONDS}s of SIGTERM (status ${host_status[$s]})"
                result=${host_status[$s]}
            fi
        done
        [ "$result" -ne 0 ] && break
    fi
done

# Whatever is left is stopped (and reaped) before the report.
for k in "${!host_pid[@]}"; do
    if [ -z "${host_status[$k]:-}" ]; then
        stop_group "${host_pid[$k]}"
        wait "${host_pid[$k]}" 2>/dev/null
        host_status[$k]="stopped"
    fi
done
host_pid=()

describe_host() {
    local k=$1 state=${host_status[$1]}
    case "$state" in
        stopped) state="stopped by lanhosts" ;;
        *) state="exit status $state${stopped_by_us[$k]:+ (service, stopped after the others)}" ;;
    esac
    echo "lanhosts: host $k ($(host_addr "$k")): $state"
}

if [ "$result" -ne 0 ]; then
    {
        print_logs
        for ((k = 1; k <= host_count; k++)); do describe_host "$k"; done
        echo "lanhosts: FAILED: $failure_note"
        echo "lanhosts: logs in $out_dir"
    } >&2
else
    for ((k = 1; k <= host_count; k++)); do describe_host "$k"; done
    echo "lanhosts: all $host_count hosts passed; logs in $out_dir"
fi
exit "$result"
