#!/usr/bin/env bash
# The relay benchmark between two test hosts: host 1 serves the relays (cubes_relay_bench
# --serve, which starts and measures each relay there), host 2 runs the players against it
# over the test bridge (cubes_relay_bench --remote) for every relay and player count, and the
# players' tables are printed at the end. The hosts are network namespaces of this machine
# made by tests/lan/lanhosts.sh; nothing goes anywhere else. Run by hand, as root.
#
# Usage:
#   bench/basic/lan_relay_bench.sh [--bench PATH] [--subnet A.B.C] [--out DIR] [OPTION...]
#
#   --bench PATH    the cubes_relay_bench to run (default: build/bench/basic/cubes_relay_bench)
#   --subnet A.B.C  the test hosts' private /24 (default 10.77.0): the relays are on A.B.C.1
#   --out DIR       the folder for the hosts' logs (default: a new temporary one)
#   OPTION...       for the players' side: --players, --relays, --window, --cpu (the relays'
#                   CPU, on both sides), --max-seconds (default 330)
#
# Exit status: the players' side's; 77 (skipped) when network namespaces cannot be made here;
# 124 when the run outlives its bound; 2 on bad usage.
set -uo pipefail

readonly SKIP_STATUS=77
readonly CONTROL_PORT=3350

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
lanhosts=$root/tests/lan/lanhosts.sh

usage_error() {
    echo "lan_relay_bench: $*" >&2
    echo "usage: lan_relay_bench.sh [--bench PATH] [--subnet A.B.C] [--out DIR] [OPTION...]" >&2
    exit 2
}

bench=$root/build/bench/basic/cubes_relay_bench
subnet=10.77.0
out_dir=""
bench_args=()
cpu_args=()
max_seconds=330
while [ $# -gt 0 ]; do
    case "$1" in
        --bench | --subnet | --out | --cpu | --max-seconds)
            [ $# -ge 2 ] || usage_error "$1 needs a value"
            ;;&
        --bench) bench=$2 && shift 2 ;;
        --subnet) subnet=$2 && shift 2 ;;
        --out) out_dir=$2 && shift 2 ;;
        --cpu)
            cpu_args=(--cpu "$2")
            shift 2
            ;;
        --max-seconds)
            [[ "$2" =~ ^[0-9]+$ ]] || usage_error "--max-seconds needs whole seconds, got '$2'"
            max_seconds=$2
            shift 2
            ;;
        --serve | --remote | --hold | --quick) usage_error "$1 is not for this script" ;;
        *)
            bench_args+=("$1")
            shift
            ;;
    esac
done
[ -x "$bench" ] || usage_error "no benchmark at $bench (build it: ninja -C build cubes_relay_bench)"
bench=$(cd "$(dirname "$bench")" && pwd)/$(basename "$bench")
made_out_dir=0
if [ -z "$out_dir" ]; then
    out_dir=$(mktemp -d "${TMPDIR:-/tmp}/lan_relay_bench.XXXXXX") || usage_error "cannot make a log folder"
    made_out_dir=1
fi

# The server outlasts the players' bound a little; lanhosts stops it with SIGTERM once the
# players are done, and stops everything if the whole run outlives its own bound.
relays=$subnet.1:$CONTROL_PORT
serve_command=$(printf '%q ' "$bench" --serve "$relays" --max-seconds $((max_seconds + 30)) \
    "${cpu_args[@]}")
players_command=$(printf '%q ' "$bench" --remote "$relays" --max-seconds "$max_seconds" \
    "${cpu_args[@]}" "${bench_args[@]}")

"$lanhosts" --hosts 2 --service 1 --subnet "$subnet" --timeout $((max_seconds + 60)) \
    --out "$out_dir" -- "exec $serve_command" "exec $players_command"
status=$?
if [ "$status" -eq "$SKIP_STATUS" ]; then
    [ "$made_out_dir" -eq 1 ] && rmdir "$out_dir" 2>/dev/null
    echo "lan_relay_bench: SKIPPED: it needs two test hosts in network namespaces (root)" >&2
    exit "$SKIP_STATUS"
fi
# On a failure lanhosts has printed every host's log already.
if [ "$status" -eq 0 ]; then
    echo "===== players on host 2 ($subnet.2), relays on host 1 ($subnet.1)"
    cat "$out_dir/host2.log"
    echo "===== the relay server's own lines: $out_dir/host1.log"
fi
exit "$status"
