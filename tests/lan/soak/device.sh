#!/usr/bin/env bash
# Runs one real device of the soak and measures it from outside, by its PID: its peak resident
# memory (VmHWM), the size of its log and, for a host, how long it takes to quit once its
# scenario asks it to. Writes what it measured to $LAN_OUT_DIR/figures/NAME.txt (last line PASS
# or FAIL: why) and exits 0 either way: the flood host judges the run.
#
#   device.sh NAME [--quit-at SECONDS] -- COMMAND...
#
# --quit-at S: the device's scenario asks it to quit at S seconds of its run; it must be gone
# within a second of that, and is killed 5 s later if it is not. The device's output goes to
# $LAN_OUT_DIR/NAME.log; a flooded log keeps its first MB and its tail on disk (the middle is
# punched out), while its size still counts every byte written.
set -uo pipefail

name=$1
shift
quit_at=""
if [ "${1:-}" = --quit-at ]; then
    quit_at=$2
    shift 2
fi
[ "${1:-}" = -- ] && shift

readonly MAX_RSS_KB=$((100 * 1024))
readonly MAX_LOG_BYTES=$((10 * 1024 * 1024))
readonly MAX_QUIT_SECONDS=1.0
readonly KILL_AFTER_SECONDS=5
readonly KEEP_HEAD_BYTES=$((1024 * 1024))
readonly PUNCH_ABOVE_BYTES=$((64 * 1024 * 1024))

out=$LAN_OUT_DIR
log="$out/$name.log"
mkdir -p "$out/figures"
rm -f "$out/figures/$name.txt"
: >"$log"

now() { date +%s.%N; }
later_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Frees the disk under a log that grows too fast, keeping its size: the first MB and the
# last few stay readable.
punched_to=$KEEP_HEAD_BYTES
keep_log_small() {
    local size
    size=$(stat -c %s "$log" 2>/dev/null) || return
    [ "$size" -gt "$PUNCH_ABOVE_BYTES" ] || return
    local until=$(((size - 4 * 1024 * 1024) / 4096 * 4096))
    [ "$until" -gt "$punched_to" ] || return
    if fallocate --punch-hole --offset "$punched_to" --length $((until - punched_to)) "$log" 2>/dev/null; then
        punched_to=$until
    fi
}

start=$(now)
"$@" >>"$log" 2>&1 &
pid=$!
peak_kb=0
killed=""
kill_at=""
[ -n "$quit_at" ] && kill_at=$(awk -v s="$start" -v q="$quit_at" -v k="$KILL_AFTER_SECONDS" 'BEGIN { printf "%.3f", s + q + k }')
while :; do
    state="" hwm=""
    while read -r key value _; do
        case $key in
            State:) state=$value ;;
            VmHWM:) hwm=$value ;;
        esac
    done 2>/dev/null </proc/$pid/status
    { [ -z "$state" ] || [ "$state" = Z ]; } && break
    [ -n "$hwm" ] && peak_kb=$hwm
    keep_log_small
    if [ -n "$kill_at" ] && [ -z "$killed" ] && later_than "$(now)" "$kill_at"; then
        kill -KILL "$pid" 2>/dev/null
        killed=1
    fi
    sleep 0.05
done
wait "$pid"
status=$?
end=$(now)
log_bytes=$(stat -c %s "$log")

# The counters of this test host's own network namespace: how much of a flood reached it.
snmp_field() {
    awk -v proto="$1:" -v name="$2" '$1 == proto && !header { for (i = 2; i <= NF; i++) column[$i] = i; header = 1; next }
        $1 == proto && header { print $column[name]; exit }' /proc/net/snmp
}
network_line() {
    echo "  this host's network: $(snmp_field Udp InDatagrams) UDP datagrams taken," \
        "$(snmp_field Udp RcvbufErrors) dropped for a full receive buffer," \
        "$(snmp_field Ip ReasmFails) lost in reassembly"
}

failures=()
mb() { awk -v b="$1" 'BEGIN { if (b < 1048576) printf "%d kB", b / 1024; else printf "%.1f MB", b / 1048576 }'; }
{
    echo "$name:"
    echo "  peak resident memory (VmHWM): $(mb $((peak_kb * 1024))) (limit $(mb $((MAX_RSS_KB * 1024))))"
    echo "  log: $(mb "$log_bytes") (limit $(mb "$MAX_LOG_BYTES"))"
    network_line
    [ "$peak_kb" -lt "$MAX_RSS_KB" ] || failures+=("peak resident memory $(mb $((peak_kb * 1024)))")
    [ "$log_bytes" -lt "$MAX_LOG_BYTES" ] || failures+=("log of $(mb "$log_bytes")")
    if [ -n "$quit_at" ]; then
        quit_seconds=$(awk -v e="$end" -v s="$start" -v q="$quit_at" 'BEGIN { printf "%.2f", e - s - q }')
        if [ -n "$killed" ]; then
            echo "  quit: still running ${KILL_AFTER_SECONDS} s after it was asked to quit at ${quit_at} s: killed"
            failures+=("did not quit within ${KILL_AFTER_SECONDS} s of being asked")
        elif later_than 0 "$quit_seconds"; then
            echo "  quit: it ended before it was asked to quit, $(awk -v q="$quit_seconds" 'BEGIN { printf "%.2f", -q }') s early"
        else
            echo "  quit: gone ${quit_seconds} s after it was asked to quit at ${quit_at} s (limit ${MAX_QUIT_SECONDS} s)"
            later_than "$quit_seconds" "$MAX_QUIT_SECONDS" && failures+=("took ${quit_seconds} s to quit")
        fi
    fi
    echo "  exit status $status"
    # What the scenario says of itself.
    tail -c 4M "$log" | tr -d '\0' | grep -a -F '[SCENARIO] soak: ' | sed 's/.*\[SCENARIO\] soak: /  scenario: /'
    scenario_failure=$(tail -c 4M "$log" | tr -d '\0' | grep -a -m1 -F '[SCENARIO] FAILED')
    if [ -n "$scenario_failure" ]; then
        echo "  scenario: ${scenario_failure#*\[SCENARIO\] }"
        failures+=("its scenario failed")
    elif [ "$status" -ne 0 ] && [ -z "$killed" ]; then
        failures+=("exit status $status")
    fi
    if [ ${#failures[@]} -eq 0 ]; then
        echo PASS
    else
        for why in "${failures[@]}"; do echo "FAIL: $why"; done
    fi
} >"$out/figures/$name.txt.partial"
mv "$out/figures/$name.txt.partial" "$out/figures/$name.txt"
cat "$out/figures/$name.txt"
exit 0
